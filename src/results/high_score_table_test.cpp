// The table and its file text: the one carry pass, byte-exact files, and what a damaged
// file turns into.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "results/high_score_table.h"

namespace vorn {
namespace {

// Each line followed by carriage return and line feed, as the file holds them.
std::string lines(std::initializer_list<std::string_view> texts) {
  // Each += returns the string itself, so the chained second one adds the line end to the same
  // string. An empty text still gives a line of its own, just "\r\n".
  std::string text;
  for (std::string_view line : texts) (text += line) += "\r\n";
  return text;
}

// With times at 0 the result is empty.
std::string repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// One untouched entry as the file holds it: 15 characters of name, 3 of score and two line ends,
// 22 in all. A score that is not negative is written with a blank before it as well as after it.
constexpr std::string_view filler_lines = "Dr.Vorn  (1993)\r\n 0 \r\n";

// A table ranked from `top` down, filled with "e<k>" entries scoring `rest` below it.
HighScoreTable table_of(std::vector<std::pair<std::string, float>> top, float rest = 0) {
  // The order of `top` is taken as given and not checked, which lets a test build an unsorted
  // table on purpose. Filler names count from 1, so index 4 becomes "e5" and a name tells which
  // place the entry started in.
  HighScoreTable table;
  for (std::size_t k = 0; k < table.entries.size(); ++k) {
    if (k < top.size())
      table.entries[k] = {.entry_name = top[k].first, .entry_score = top[k].second};
    else
      table.entries[k] = {.entry_name = "e" + std::to_string(k + 1), .entry_score = rest};
  }
  return table;
}

// Entries have no comparison of their own, so they are turned into pairs, which compare by name
// and then score. The count of games is left out, and a test that cares about it has to check it
// separately.
std::vector<std::pair<std::string, float>> ranks(const HighScoreTable& table) {
  std::vector<std::pair<std::string, float>> out;
  for (const HighScoreEntry& e : table.entries) out.emplace_back(e.entry_name, e.entry_score);
  return out;
}

TEST(HighScoreFileText, AFreshTableIsFortyOneLinesOfFillers) {
  // The count line takes 5 characters and the twenty entries 22 each, 445 in all. No character 26
  // is written to mark the end, though reading stops at one.
  const std::string text = format_high_scores(HighScoreTable{});
  EXPECT_EQ(text, " 0 \r\n" + repeat(filler_lines, 20));
  EXPECT_EQ(text.size(), 5u + 20u * filler_lines.size());
  EXPECT_EQ(text.find('\x1a'), std::string::npos);
}

TEST(HighScoreFileText, OneResultEnteredIntoAFreshTable) {
  // Starting from parsed text rather than a default table also shows that the filler file reads
  // back as fillers.
  HighScoreTable table = parse_high_scores(" 0 \r\n" + repeat(filler_lines, 20));
  table.games_recorded += 1;
  // 37.5 beats the filler in place 1, which is then carried down. No other filler scores strictly
  // less than its 0, so it drops off the end and 19 remain.
  insert_high_score(table, {.entry_name = "Tester  (2026)", .entry_score = 37.5f});
  EXPECT_EQ(format_high_scores(table),
            lines({" 1 ", "Tester  (2026)", " 37.5 "}) + repeat(filler_lines, 19));
}

TEST(HighScoreFileText, ReadsWhatItWritesWithNamesUnchanged) {
  // Bob's blanks differ by side: those in front are lost on reading, those behind belong to the
  // name. Written again, his name needs no quotes, so the file is not byte for byte the one read.
  const std::string text = lines({" 12 ", "Ann  (1999)", " 71.5 ", "  Bob (2001)  ", " 40 ",
                                  "Cy\"the\"  (2026)", " .5 "}) +
                           repeat(filler_lines, 17);
  const HighScoreTable table = parse_high_scores(text);
  EXPECT_EQ(table.games_recorded, 12);
  EXPECT_EQ(table.entries[0].entry_name, "Ann  (1999)");
  EXPECT_EQ(table.entries[1].entry_name, "Bob (2001)  ");  // leading blanks are not part of it
  EXPECT_EQ(table.entries[2].entry_name, "Cy\"the\"  (2026)");
  EXPECT_EQ(table.entries[2].entry_score, 0.5f);
  EXPECT_EQ(format_high_scores(table), lines({" 12 ", "Ann  (1999)", " 71.5 ", "Bob (2001)  ",
                                              " 40 ", "Cy\"the\"  (2026)", " .5 "}) +
                                           repeat(filler_lines, 17));
}

// Every line end of `text` made `line_end` instead.
std::string with_line_ends(const std::string& text, std::string_view line_end) {
  // Near the end compare looks at what characters are left, so a last lone character cannot match
  // the pair and is copied as it is.
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text.compare(at, 2, "\r\n") == 0) {
      out += line_end;
      // Steps over the line feed; the loop's own step has only moved past the carriage return.
      ++at;
    } else {
      out += text[at];
    }
  }
  return out;
}

TEST(HighScoreFileText, LineFeedsAloneOrCarriageReturnsAloneEndLinesToo) {
  // The four names take the different ways of writing: Ann and Dee plain, John in quotes for the
  // comma, and "Cy" behind a tab because the name starts with a quote.
  HighScoreTable table = table_of({{"Ann  (1999)", 40}, {"Smith, John  (2001)", 30},
                                   {"\"Cy\"  (2026)", 20}, {"Dee  (2026)", 10}});
  table.games_recorded = 77;
  const std::string text = format_high_scores(table);
  for (std::string_view line_end : {"\n", "\r", "\r\n"}) {
    SCOPED_TRACE(line_end == "\n" ? "LF" : line_end == "\r" ? "CR" : "CR LF");
    const HighScoreTable back = parse_high_scores(with_line_ends(text, line_end));
    EXPECT_EQ(back.games_recorded, 77);
    EXPECT_EQ(ranks(back), ranks(table));
    EXPECT_EQ(format_high_scores(back), text);  // and it is written with CR LF again
  }
}

TEST(HighScoreFileText, AScoreStraightBeforeALineFeedLeavesTheNextNameWhole) {
  // The lines after Cy are an empty score, which reads as 0, then an empty name, which becomes the
  // filler, and then its score 7. If a line end were taken twice or missed, names and scores would
  // change places from there on.
  const HighScoreTable table = parse_high_scores("3\nAnn\n30\nBob\r\n20\rCy\n\n\n7");
  EXPECT_EQ(table.games_recorded, 3);
  std::vector<std::pair<std::string, float>> expected = {
      {"Ann", 30}, {"Bob", 20}, {"Cy", 0}, {std::string(filler_name), 7}};
  while (expected.size() < 20) expected.emplace_back(filler_name, 0.0f);
  EXPECT_EQ(ranks(table), expected);
}

TEST(HighScoreFileText, ANameWithACommaIsKeptInQuotesAndReadsBackWhole) {
  // An empty `back` means the name survives unchanged. It can stand for that because a name never
  // reads back empty: parsing puts the filler in its place.
  struct NameCase {
    std::string_view name;
    std::string_view line;       // as the file holds it
    std::string_view back = {};  // as it reads back, where that is not the name itself
  };
  // A carriage return and a line feed each become one blank, so "\r\n" gives two. In the row with
  // "CR\r" the new blank joins the two before the year, making three, and the comma puts the whole
  // name in quotes.
  constexpr NameCase rows[] = {
      {"Smith, John  (2026)", "\"Smith, John  (2026)\""},
      {"  Bob  (2026)", "\"  Bob  (2026)\""},     // typed inside quotes with leading blanks
      {"Tab\tby  (2026)", "\"Tab\tby  (2026)\""},
      // No item reads across a line end, so a line break is kept as a blank.
      {"Two\r\nlines  (2026)", "Two  lines  (2026)", "Two  lines  (2026)"},
      {"Two\nlines, CR\r  (2026)", "\"Two lines, CR   (2026)\"", "Two lines, CR   (2026)"},
      {"Cy \"the\" Kid  (2026)", "Cy \"the\" Kid  (2026)"},  // quotes inside a name are plain
      {"Dee  (2026)  ", "Dee  (2026)  "},
      // Only a hand-made file gives these: a quote that a tab kept from opening a text.
      {"\"Ed\"  (2026)", "\t\"Ed\"  (2026)"},
      {" \"Flo\"  (2026)", "\t \"Flo\"  (2026)"},
  };
  for (const NameCase& row : rows) {
    SCOPED_TRACE(row.name);
    HighScoreTable table;
    // A score of 20 beats the fillers at 0, so the name lands in place 1 and one filler drops off.
    insert_high_score(table, {.entry_name = std::string(row.name), .entry_score = 20});
    const std::string text = format_high_scores(table);
    EXPECT_EQ(text, lines({" 0 ", row.line, " 20 "}) + repeat(filler_lines, 19));

    const HighScoreTable back = parse_high_scores(text);
    EXPECT_EQ(back.entries[0].entry_name, row.back.empty() ? row.name : row.back);
    EXPECT_EQ(back.entries[0].entry_score, 20);
    // Checks that the item ended where it should: a name read too short or too far would shift the
    // entries after it.
    EXPECT_EQ(back.entries[1].entry_name, filler_name);
    // A changed name settles after one round: what was read back writes the same bytes again.
    EXPECT_EQ(format_high_scores(back), text);
  }
}

TEST(HighScoreFileText, ANumberTooLargeForTheTableIsWrittenBackAsANumber) {
  // Both numbers lie beyond the largest float, about 3.4028235e38. They have to be written as
  // digits the reader accepts, here cut to seven, which is just below that limit and so reads back
  // as an ordinary float.
  const HighScoreTable table = parse_high_scores(lines({" 1e40 ", "Ann", " 9e99999 "}));
  const std::string text = format_high_scores(table);
  EXPECT_EQ(text, lines({" 3.402823E+38 ", "Ann", " 3.402823E+38 "}) + repeat(filler_lines, 19));
  EXPECT_EQ(parse_high_scores(text).entries[0].entry_score, 3.402823e38f);
}

TEST(HighScoreFileText, TheCountGrowsByOneGameAndStartsAgainWhereTheFileCouldNotShowIt) {
  // The new count is kept while its size is at most 9,999,999, so 9,999,998 still grows and
  // 9,999,999 goes to 1. From 16,777,216 a float cannot hold the next whole number and adding 1
  // would change nothing. The size is taken without its sign: -3 becomes -2, but -2E+07 starts
  // again at 1.
  const struct {
    std::string_view read, written;  // the count line before and after one more game
  } rows[] = {
      {" 41 ", " 42 "},          {"", " 1 "},         {" 9999998 ", " 9999999 "},
      {" 9999999 ", " 1 "},      {" 1E+07 ", " 1 "},  {" 16777216 ", " 1 "},
      {" 1e999 ", " 1 "},        {"-1e999 ", " 1 "},  {" 3.402823E+38 ", " 1 "},
      {"-3 ", "-2 "},            {" 2.5 ", " 3.5 "},  {"-2E+07 ", " 1 "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.read);
    // The text holds just the count line, so the entries stay fillers. An empty line counts as 0
    // and becomes 1.
    HighScoreTable table = parse_high_scores(lines({row.read}));
    table.games_recorded = one_game_more(table.games_recorded);
    const std::string text = format_high_scores(table);
    // The count is the first line, so cutting at the first line end leaves it alone, blanks
    // included.
    EXPECT_EQ(text.substr(0, text.find("\r\n")), row.written);
    // What is written reads back as the very count, so the next game goes on from it.
    EXPECT_EQ(parse_high_scores(text).games_recorded, table.games_recorded);
  }
}

TEST(HighScoreFileText, EmptyNameLinesBecomeTheFillerNameAndEmptyScoreLinesZero) {
  // An empty line is still an item, unlike a text that has ended, so parsing goes on past it.
  // Three entries are spelled out and 17 repeated, which fills the twenty.
  const HighScoreTable table =
      parse_high_scores(lines({" 4 ", "", " 12.5 ", "Ann  (2026)", "", "", ""}) +
                        repeat(lines({"", " 3 "}), 17));
  EXPECT_EQ(table.games_recorded, 4);
  EXPECT_EQ(ranks(table)[0], std::make_pair(std::string(filler_name), 12.5f));
  EXPECT_EQ(ranks(table)[1], std::make_pair(std::string("Ann  (2026)"), 0.0f));
  EXPECT_EQ(ranks(table)[2], std::make_pair(std::string(filler_name), 0.0f));
  // Places 4 to 20 come from the repeated pairs. A 3 in each of them shows that the empty lines
  // before did not put names and scores out of step.
  for (int k = 3; k < 20; ++k) EXPECT_EQ(ranks(table)[k].second, 3) << "entry " << k + 1;
  EXPECT_EQ(format_high_scores(table),
            lines({" 4 ", "Dr.Vorn  (1993)", " 12.5 ", "Ann  (2026)", " 0 ", "Dr.Vorn  (1993)",
                   " 0 "}) +
                repeat(lines({"Dr.Vorn  (1993)", " 3 "}), 17));
}

// One damaged text and what is left of it. `what` labels a failure.
struct DamagedFile {
  std::string_view what;
  std::string text;
  float games_recorded;
  std::vector<std::pair<std::string, float>> read;  // the entries read; the rest are fillers
};

// An entry counts when both its name and its score are there, so Bob without a score is dropped
// whole. A score cut by character 26 keeps the digits before it: 2, not 25. That literal is split
// after \x1a because the 5 would otherwise be read as part of the escape.
TEST(HighScoreFileText, AFileThatEndsEarlyIsFilledUpWithFillers) {
  const std::vector<DamagedFile> rows = {
      {"empty", "", 0, {}},
      {"only the count", " 7 \r\n", 7, {}},
      {"two entries", lines({" 7 ", "Ann", " 30 ", "Bob", " 20 "}), 7, {{"Ann", 30}, {"Bob", 20}}},
      {"no line end at the end", " 7 \r\nAnn\r\n 30 ", 7, {{"Ann", 30}}},
      {"a name without its score", lines({" 7 ", "Ann", " 30 ", "Bob"}), 7, {{"Ann", 30}}},
      {"character 26 after the first entry",
       lines({" 7 ", "Ann", " 30 "}) + "\x1a" + lines({"Bob", " 20 ", "Cy", " 10 "}),
       7,
       {{"Ann", 30}}},
      {"character 26 inside a score", lines({" 7 ", "Ann", " 30 ", "Bob"}) + " 2\x1a" "5 \r\n",
       7,
       {{"Ann", 30}, {"Bob", 2}}},
      {"character 26 first", "\x1a" + lines({" 7 ", "Ann", " 30 "}), 0, {}},
  };
  for (const DamagedFile& row : rows) {
    SCOPED_TRACE(row.what);
    const HighScoreTable table = parse_high_scores(row.text);
    EXPECT_EQ(table.games_recorded, row.games_recorded);
    // The entries read come first and the rest must be fillers at 0, so one comparison covers all
    // twenty places.
    std::vector<std::pair<std::string, float>> expected = row.read;
    while (expected.size() < 20) expected.emplace_back(filler_name, 0.0f);
    EXPECT_EQ(ranks(table), expected);
  }
}

TEST(HighScoreFileText, AnyBytesGiveAFullTableOfNamedEntries) {
  // The seed is fixed, so a trial number in a failure message is enough to produce the same text
  // again.
  std::mt19937 bytes(20261222);
  const std::string alphabet = std::string("\r\n\t ,\"\x1a" "0123456789.-eE&HAnn\0\xff", 22);
  for (int trial = 0; trial < 2000; ++trial) {
    // Lengths run from 0 to 399, so empty texts and texts ending in mid-entry both turn up. About
    // a quarter of the characters are drawn from all byte values, the others from the alphabet.
    std::string text(bytes() % 400, ' ');
    for (char& c : text)
      c = bytes() % 4 == 0 ? static_cast<char>(bytes()) : alphabet[bytes() % alphabet.size()];
    const HighScoreTable table = parse_high_scores(text);
    // These hold for whatever was read. A NaN score would matter later: it compares false with
    // everything, so insert_high_score would pass over that entry however good the new score is.
    for (const HighScoreEntry& entry : table.entries) {
      ASSERT_FALSE(entry.entry_name.empty()) << "trial " << trial;
      ASSERT_EQ(entry.entry_name.find('\x1a'), std::string::npos) << "trial " << trial;
      ASSERT_FALSE(std::isnan(entry.entry_score)) << "trial " << trial;
    }
    ASSERT_FALSE(std::isnan(table.games_recorded)) << "trial " << trial;
  }
}

// One insertion and its outcome. `top` is compared as a prefix, so a row lists just the places
// that matter to it.
struct Insertion {
  std::string_view what;
  HighScoreTable before;
  HighScoreEntry new_entry;
  std::vector<std::pair<std::string, float>> top;  // the first places afterwards
  float lowest;                                    // the score in place 20 afterwards
};

// In the first row N at 8 passes B, which is not strictly less, and takes C's place. C then takes
// e4's, and e4 at 0 finds nothing lower and drops off, which is why e5 follows C. In the unsorted
// row N replaces A at 5, A passes B at 10 and lands on C, so B stays where it was.
TEST(HighScoreTable, TheCarryPassPlacesANewEntry) {
  // The entries below them all score 0, so an entry carried down passes them all.
  const std::vector<Insertion> rows = {
      {"equal to an existing score: below it",
       table_of({{"A", 10}, {"B", 8}, {"C", 6}}),
       {"N", 8},
       {{"A", 10}, {"B", 8}, {"N", 8}, {"C", 6}, {"e5", 0}},
       0},
      {"above everyone",
       table_of({{"A", 10}, {"B", 8}}),
       {"N", 11},
       {{"N", 11}, {"A", 10}, {"B", 8}, {"e4", 0}},
       0},
      {"an unsorted table is not sorted by it",
       table_of({{"A", 5}, {"B", 10}, {"C", 3}}),
       {"N", 7},
       {{"N", 7}, {"B", 10}, {"A", 5}, {"C", 3}, {"e5", 0}, {"e6", 0}},
       0},
      {"into a table of fillers",
       HighScoreTable{},
       {"N", 0.5f},
       {{"N", 0.5f}, {std::string(filler_name), 0}},
       0},
  };
  for (const Insertion& row : rows) {
    SCOPED_TRACE(row.what);
    HighScoreTable table = row.before;
    insert_high_score(table, row.new_entry);
    const auto after = ranks(table);
    // The parentheses matter: with braces this would be a vector of two iterators instead of a
    // copy of the range.
    EXPECT_EQ(std::vector(after.begin(), after.begin() + static_cast<long>(row.top.size())),
              row.top);
    EXPECT_EQ(after.back().second, row.lowest);
    // Inserting leaves the count of games alone; raising it is a separate step for the caller.
    EXPECT_EQ(table.games_recorded, row.before.games_recorded);
  }
}

TEST(HighScoreTable, EqualScoresPushedDownSwapAndEveryLowerEntryMovesDownOne) {
  // N at 9 takes B's place. B is carried past C, which scores the same 8, and lands on D, so C now
  // stands above B. D and those below are each pushed down by one.
  HighScoreTable table = table_of({{"A", 10}, {"B", 8}, {"C", 8}, {"D", 5}});
  // Steps of 0.5 keep the scores strictly falling, so each entry carried down finds a lower one at
  // the very next place. With equal scores it would pass over them.
  for (int k = 4; k < 20; ++k)  // 4.5 down to -3, all below 5
    table.entries[k].entry_score = 4.5f - 0.5f * static_cast<float>(k - 4);
  insert_high_score(table, {"N", 9});
  const auto after = ranks(table);
  const std::vector<std::pair<std::string, float>> top = {
      {"A", 10}, {"N", 9}, {"C", 8}, {"B", 8}, {"D", 5}};
  EXPECT_EQ(std::vector(after.begin(), after.begin() + 5), top);
  // Index k started out holding "e" followed by k + 1, so finding "e" followed by k there means a
  // move of exactly one place.
  for (int k = 5; k < 20; ++k)
    EXPECT_EQ(after[k].first, "e" + std::to_string(k)) << "place " << k + 1;
  EXPECT_EQ(after[19].second, -2.5f);  // the old entry 20, at -3, fell off
}

TEST(HighScoreTable, AScoreNotAboveTheTwentiethLeavesTheTableAsItWas) {
  // The remaining entries score 4, so 4 is also the score in place 20.
  const HighScoreTable sorted = table_of({{"A", 10}, {"B", 8}}, 4);
  HighScoreTable unsorted = table_of({{"A", 1}, {"B", 2}}, 1);
  unsorted.entries[19] = {.entry_name = "Z", .entry_score = 9};
  // The two ways out differ. A score equal to the twentieth gets past the first check, but finds
  // no entry strictly lower and is itself dropped. A lower one returns at once, so in the unsorted
  // table a 7 is turned away by the 9 in place 20 although it beats the 1 in place 1.
  const std::pair<HighScoreTable, float> rows[] = {
      {sorted, 4},    // equal to entry 20
      {sorted, 3.5f},
      {unsorted, 7},  // entry 20 scores more, whatever stands above it
  };
  for (const auto& [before, score] : rows) {
    HighScoreTable table = before;
    insert_high_score(table, {"N", score});
    EXPECT_EQ(ranks(table), ranks(before)) << "score " << score;
  }
}

}  // namespace
}  // namespace vorn
