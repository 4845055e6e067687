// Typing a line: echo, the editing keys, the cap, and the prompt's question mark.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"
#include "testing/rig.h"
#include "testing/screen_checks.h"

namespace vorn {
namespace {

using testing::colours_are;
using testing::Rig;
using testing::row_is;

// Queues keys on a rig, has the console read them as a line, a number or a single key, and
// compares the returned value and the screen that results. The keys go in before the read, with an
// Enter last where a line is read. con and screen refer into rig, which therefore has to stay the
// first member. Tables of cases build a fresh Rig for each case, so no text or key is left over
// from the one before.
struct LineInput : ::testing::Test {
  Rig rig;
  Console& con = rig.console;
  const Screen& screen = rig.console.screen();
};

// The true argument puts a question mark and a blank after the prompt, even behind a colon.
TEST_F(LineInput, PromptQuestionMarkEchoAndLineEnd) {
  con.set_colour(Colour::light_blue);
  rig.keys.line("Y");
  EXPECT_EQ(con.read_line("HUGH: Would you like instructions Y/N:", true), "Y");
  EXPECT_TRUE(row_is(screen, 1, "HUGH: Would you like instructions Y/N:? Y"));
  EXPECT_TRUE(colours_are(screen, 1, testing::paint("HUGH: Would you like instructions Y/N:? Y", '9')));
  EXPECT_EQ(con.row(), 2);
  EXPECT_EQ(con.column(), 1);
}

TEST_F(LineInput, APromptWithoutQuestionMarkLeavesTheCursorAfterIt) {
  rig.keys.line("2");
  EXPECT_EQ(con.read_number("Which route (1-3):", false), 2);
  EXPECT_TRUE(row_is(screen, 1, "Which route (1-3):2"));
}

// Left erases as Backspace does: a, b, Left, x gives ax. The row is checked too, so an erased
// character must also leave the screen.
TEST_F(LineInput, EditingKeysChangeTheLineAndTheScreen) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    const char* result;
  };
  const Key bs = key::backspace;
  const Case cases[] = {
      {"backspace", {Key(U'a'), Key(U'b'), Key(U'c'), bs}, "ab"},
      {"left arrow", {Key(U'a'), Key(U'b'), key::left, Key(U'x')}, "ax"},
      {"backspace on nothing", {bs, bs, Key(U'k')}, "k"},
      {"escape clears", {Key(U'a'), Key(U'b'), key::escape, Key(U'z')}, "z"},
      {"other keys ignored", {Key(U'a'), key::right, key::up, key::down, Key(U'\t'), key::other,
                              Key(U'b')}, "ab"},
      {"utf-8 letter removed whole", {Key(U'Z'), Key(U'o'), Key(U'ë'), bs, Key(U'e')}, "Zoe"},
  };
  for (const Case& c : cases) {
    Rig fresh;
    for (const Key k : c.keys) fresh.keys.press(k);
    fresh.keys.press(key::enter);
    EXPECT_EQ(fresh.console.read_line("", false), c.result) << c.name;
    EXPECT_TRUE(row_is(fresh.console.screen(), 1, c.result)) << c.name;
  }
}

// 255 is three full rows of 80 and 15 more, hence 15 on row 4. Enter still ends the full line.
TEST_F(LineInput, At255CharactersFurtherTypingIsIgnored) {
  rig.keys.line(std::string(300, 'w'));
  EXPECT_EQ(con.read_line("", false), std::string(255, 'w'));
  EXPECT_TRUE(row_is(screen, 4, std::string(15, 'w')));
  EXPECT_TRUE(row_is(screen, 5, ""));
}

// The 81st character stands alone on row 2, so the second Backspace has to step back to column 80
// of row 1.
TEST_F(LineInput, BackspaceCrossesBackOverAWrappedRow) {
  rig.keys.type(std::string(81, 'r')).press(key::backspace).press(key::backspace).press(key::enter);
  EXPECT_EQ(con.read_line("", false), std::string(79, 'r'));
  EXPECT_TRUE(row_is(screen, 1, std::string(79, 'r')));
  EXPECT_TRUE(row_is(screen, 2, ""));
}

// Row 24 holds its wrap back after column 80, so Backspace must cancel it, or the q would land on
// a new row. The refilled row then moves up twice, for the wrap and for the line end: 24 to 22.
TEST_F(LineInput, BackspaceUndoesAPendingWrapOnTheLastRow) {
  con.locate(24, 1);
  rig.keys.type(std::string(80, 'p')).press(key::backspace).type("q").press(key::enter);
  EXPECT_EQ(con.read_line("", false), std::string(79, 'p') + "q");
  // The row was full again when Enter came, so the line end leaves an empty row.
  EXPECT_TRUE(row_is(screen, 22, std::string(79, 'p') + "q"));
  EXPECT_TRUE(row_is(screen, 23, ""));
}

TEST_F(LineInput, ANameInEveryScriptIsKeptAsTypedAndShownInItsColumns) {
  const std::string name = "W\u6f22\u5b57\U0001F600e\u0301Z";
  // As a terminal hands it over: one key a character, the combining mark one of its own.
  for (const char32_t ch : std::u32string_view(U"W\u6f22\u5b57\U0001F600e\u0301Z"))
    rig.keys.press(Key(ch));
  rig.keys.press(key::enter);
  EXPECT_EQ(con.read_line("Enter your name:", false), name);
  EXPECT_TRUE(row_is(screen, 1, "Enter your name:" + name));
  EXPECT_TRUE(colours_are(screen, 1, testing::paint("Enter your name:" + name, '7')));
  // The prompt fills columns 1 to 16, W is at 17 and three wide characters take 18 to 23, so the e
  // with its mark is at 24 and column 19 is a right half.
  EXPECT_EQ(screen.marks(screen.at(1, 24)), U"\u0301");
  EXPECT_EQ(screen.at(1, 19).part, CellPart::right);
}

// Backspace and Left take back the last character typed: a wide one's two cells, a
// mark alone, leaving the letter it was over.
TEST_F(LineInput, EditingKeysTakeBackWideCharactersAndMarks) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    const char* result;
    // Differs from result where a mark has no typed character to join: the screen shows it over a
    // no-break space that the result leaves out.
    const char* shown;
  };
  const Key bs = key::backspace, left = key::left;
  const Key han(U'\u6f22'), e(U'e'), acute(U'\u0301'), circumflex(U'\u0302');
  const Case cases[] = {
      {"a wide character", {han, Key(U'\u5b57'), bs, Key(U'x')}, "\u6f22x", "\u6f22x"},
      {"a mark", {e, acute, bs}, "e", "e"},
      {"a mark, then its letter", {e, acute, left, left, Key(U'f')}, "f", "f"},
      {"the second of two marks", {Key(U'a'), acute, circumflex, bs, Key(U'x')}, "a\u0301x",
       "a\u0301x"},
      {"a mark with nothing typed before it", {acute, circumflex}, "\u0301\u0302",
       "\u00a0\u0301\u0302"},
      {"that mark taken back", {acute, bs, Key(U'z')}, "z", "z"},
      {"a mark after a letter taken back", {Key(U'a'), Key(U'b'), bs, acute}, "a\u0301",
       "a\u0301"},
      {"escape after wide characters", {han, Key(U'\U0001F600'), key::escape, Key(U'z')}, "z",
       "z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig fresh;
    for (const Key k : c.keys) fresh.keys.press(k);
    fresh.keys.press(key::enter);
    // The prompt matters here: a mark typed first must not join its colon.
    EXPECT_EQ(fresh.console.read_line("Enter a name:", false), c.result);
    EXPECT_TRUE(row_is(fresh.console.screen(), 1, std::string("Enter a name:") + c.shown));
  }
}

TEST_F(LineInput, AWideCharacterTypedAtColumn80GoesToTheNextRowAndBackspaceBringsItBack) {
  rig.keys.type(std::string(79, 'r')).type("\u6f22");
  // Backspace has to return to column 80 of row 1, where the wide character did not fit, so that x
  // goes there.
  rig.keys.press(key::backspace).type("x").type("\u5b57").press(key::enter);
  EXPECT_EQ(con.read_line("", false), std::string(79, 'r') + "x\u5b57");
  EXPECT_TRUE(row_is(screen, 1, std::string(79, 'r') + "x"));
  EXPECT_TRUE(row_is(screen, 2, "\u5b57"));

  // On row 24 the rows scroll for it, and Backspace still finds its cells.
  con.locate(24, 1);
  // The wide character scrolls the p's to row 23, q fills column 80 there, and the line end
  // scrolls them to row 22.
  rig.keys.type(std::string(79, 'p')).type("\u6f22").press(key::backspace);
  rig.keys.type("q").press(key::enter);
  EXPECT_EQ(con.read_line("", false), std::string(79, 'p') + "q");
  EXPECT_TRUE(row_is(screen, 22, std::string(79, 'p') + "q"));
  EXPECT_TRUE(row_is(screen, 23, ""));
}

// A line begun on the right half of a wide character breaks it, as a terminal does: its
// left half turns blank once a character goes over the right one, and stays so.
TEST_F(LineInput, TypingBegunOnTheRightHalfOfAWideCharacterBreaksOnlyThatCharacter) {
  con.set_colour(Colour::light_red);
  con.write_text("ab\u6f22");
  con.set_colour(Colour::light_grey);
  con.locate(1, 4);
  rig.keys.press(key::escape).press(key::enter);
  EXPECT_EQ(con.read_number("", false), 0);
  EXPECT_TRUE(row_is(screen, 1, "ab\u6f22")) << "nothing typed over it";

  con.locate(1, 4);
  rig.keys.type("x").press(key::backspace).type("7").press(key::enter);
  EXPECT_EQ(con.read_number("", false), 7);
  EXPECT_TRUE(row_is(screen, 1, "ab 7"));
  // Blanks show as a dot in the row's colours, so the cell itself is compared to see that it kept
  // the light red.
  EXPECT_EQ(screen.at(1, 3), (Cell{U' ', Colour::light_red}));
  EXPECT_TRUE(colours_are(screen, 1, testing::paint("ab", 'c') + ".7"));
}

// 300 keys are typed; 255 of them are 127 pairs and one bare e, 128 letters in all. Row 1 takes
// 80, leaving 47 marked letters of 3 bytes each and the bare one on row 2.
TEST_F(LineInput, The255CharacterCapCountsMarksAsTyped) {
  for (int i = 0; i < 150; ++i) rig.keys.type("e").type("\u0301");
  rig.keys.press(key::enter);
  std::string expected;
  for (int i = 0; i < 127; ++i) expected += "e\u0301";
  EXPECT_EQ(con.read_line("", false), expected + "e");
  EXPECT_TRUE(row_is(screen, 2, expected.substr(0, 47 * 3) + "e"));  // 80 letters above
}

TEST_F(LineInput, TypedNumbersFollowTheNumberItemRules) {
  rig.keys.line("3,4").line("abc").line("").line("&H10");
  EXPECT_EQ(con.read_number(), 3);
  EXPECT_EQ(con.read_number(), 0);
  EXPECT_EQ(con.read_number(), 0);
  EXPECT_EQ(con.read_number(), 16);
  EXPECT_TRUE(row_is(screen, 1, "? 3,4"));
}

// The key's text: one character, two for a special key.
TEST_F(LineInput, ReadKeyNeverWaitsAndGivesTheKeysText) {
  EXPECT_EQ(con.read_key(), "");
  rig.keys.type("x\u00e9").press(key::left).press(key::enter);
  EXPECT_EQ(con.read_key(), "x");
  EXPECT_EQ(con.read_key(), "\u00e9");
  // The length is given because a C string would end at the leading NUL.
  EXPECT_EQ(con.read_key(), std::string("\0K", 2));
  EXPECT_EQ(con.read_key(), "\r");
  EXPECT_EQ(con.read_key(), "");
  EXPECT_EQ(rig.keys.waits(), 0u);
}

}  // namespace
}  // namespace vorn
