// The checks on the high-score file: a sound file passes, and each fault is named.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "high_score_checks.h"
#include "results/high_score_table.h"
#include "testing/files.h"

namespace vorn::random_input {
namespace {

using Lines = std::vector<std::string>;

// A file after three games, two of which entered the table.
Lines sound_lines() {
  // Built with the game's own writer, so the faults below start from the real format. Entries not
  // set here keep what HighScoreTable starts with.
  HighScoreTable table;
  table.games_recorded = 3;
  table.entries[0] = {.entry_name = "Ann  (2026)", .entry_score = 37.5f};
  // The comma makes the writer put this name in quotes, so the sound file also covers the quoted
  // form.
  table.entries[1] = {.entry_name = "a,b  (2026)", .entry_score = 12};
  const std::string text = format_high_scores(table);
  Lines lines;
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
       start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// The line end can be chosen so that a test can write the same lines with a bare LF.
std::string joined(const Lines& lines, std::string_view line_end = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + std::string(line_end);
  return text;
}

struct Fault {
  const char* what;
  // Takes the lines by value, so a fault spoils its own copy and the next one starts from sound
  // lines again.
  std::function<std::string(Lines)> file;
  const char* named;  // a part of the problem text expected
  int games = 3;      // the games the run played
};

class HighScoreChecks : public ::testing::Test {
 protected:
  HighScoreChecks() : file_(folder_.high_score_file()) {}

  std::vector<std::string> problems(const std::string& text, int games = 3) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the check reads it. Binary mode keeps CR and LF as given, and opening it empties the
    // file of the previous fault.
    std::ofstream(file_, std::ios::binary) << text;
    return high_score_file_problems(file_, {.games = games, .years = {2026}});
  }

  // Declared before file_, because members are built in this order and file_ takes its path from
  // the folder.
  testing::ScratchFolder folder_{"checks"};
  std::filesystem::path file_;
};

TEST_F(HighScoreChecks, ASoundFilePasses) {
  EXPECT_EQ(problems(joined(sound_lines())), std::vector<std::string>{});
}

TEST_F(HighScoreChecks, EachFaultIsNamed) {
  // Replaces one line, counted from 0: 0 is the count, 1 and 2 are Ann's name and score, 4 is the
  // second score and 40 the last one. Both values are captured by copy, as the returned function
  // is called after set() has ended.
  const auto set = [](int line, std::string text) {
    return [line, text](Lines lines) {
      lines[line] = text;
      return joined(lines);
    };
  };
  // A fault may cause further problems, such as the stray CR, which also spoils a name; the loop
  // below only asks that the named one is among them. For "out of order", 40 stands below Ann's
  // 37.5. For "more players than games", count and games are both 1, so the count line agrees and
  // the two players are what is wrong.
  const Fault faults[] = {
      {"no last CRLF", [](Lines l) { return joined(l).substr(0, joined(l).size() - 2); },
       "does not end with CRLF"},
      {"LF line ends", [](Lines l) { return joined(l, "\n"); }, "lines, not 41"},
      {"a line short", [](Lines l) { l.pop_back(); return joined(l); }, "40 lines"},
      {"a stray CR", set(5, "x\ry"), "lone CR or LF"},
      {"the count", set(0, " 2 "), "the count line"},
      {"a score above 72", set(2, " 72.5 "), "not a multiple of 0.5 in 0..72"},
      {"a quarter", set(4, " 3.25 "), "not a multiple of 0.5 in 0..72"},
      {"a negative score", set(40, "-1 "), "not a multiple of 0.5 in 0..72"},
      {"no number format", set(2, "37.5"), "the score line"},
      {"a trailing zero", set(4, " 12.0 "), "the score line"},
      {"out of order", set(4, " 40 "), "more than the entry above"},
      {"one blank before the year", set(1, "Ann (2026)"), "neither a player nor a filler"},
      {"another year", set(1, "Ann  (1999)"), "neither a player nor a filler"},
      {"more players than games", set(0, " 1 "), "player entries after", 1},
      {"a name that reads back otherwise", set(1, " Ann  (2026)"), "writes different bytes"},
  };
  for (const Fault& fault : faults) {
    const std::vector<std::string> found = problems(fault.file(sound_lines()), fault.games);
    bool named = false;
    for (const std::string& problem : found)
      named = named || problem.find(fault.named) != std::string::npos;
    // The failure text lists the problems that were found, so a reworded message is easy to tell
    // from a missed fault.
    EXPECT_TRUE(named) << fault.what << ": " << ::testing::PrintToString(found);
  }
}

// Calls the check directly, since problems() would create the file first.
TEST_F(HighScoreChecks, AMissingFileIsAProblem) {
  EXPECT_EQ(high_score_file_problems(file_, {.games = 1, .years = {2026}}).size(), 1u);
}

}  // namespace
}  // namespace vorn::random_input
