// The console's writing rules on the screen model: fitting, wrapping, scrolling.
#include <gtest/gtest.h>

#include <string>

#include "testing/rig.h"
#include "testing/screen_checks.h"

namespace vorn {
namespace {

using testing::colours_are;
using testing::every_width;
using testing::holds_every_width;
using testing::Rig;
using testing::row_is;

// Places text on the console by tab_to, locate and writes, then reads the rows of the screen model
// back. One write_text or write_number call is one item: it moves whole to the next row if it does
// not fit, unless it is longer than a row. On rows 1 to 23 the cursor moves on as soon as column
// 80 is filled, while row 24 waits for the next character or line end before it scrolls. con and
// screen refer into rig, which has to stay the first member.
struct ScreenModel : ::testing::Test {
  Rig rig;
  Console& con = rig.console;
  const Screen& screen = rig.console.screen();
};

// From column 70 there are 11 columns left, too few for 20, so row 1 stays empty.
TEST_F(ScreenModel, AnItemThatDoesNotFitStartsAFreshRow) {
  con.tab_to(70);
  con.write_text(std::string(20, 'a'));
  EXPECT_TRUE(row_is(screen, 1, ""));
  EXPECT_TRUE(row_is(screen, 2, std::string(20, 'a')));
  EXPECT_EQ(con.column(), 21);
}

// No row could hold 85 characters, so moving down would not help: 11 fill row 1 from column 70 and
// 74 follow.
TEST_F(ScreenModel, AnItemLongerThanARowStartsAtTheCursorAndWraps) {
  con.tab_to(70);
  con.write_text(std::string(85, 'b'));
  EXPECT_TRUE(row_is(screen, 1, std::string(69, ' ') + std::string(11, 'b')));
  EXPECT_TRUE(row_is(screen, 2, std::string(74, 'b')));
}

// Columns 71 to 80 take exactly 10 characters. The cursor goes to row 2 at once, without a line
// end.
TEST_F(ScreenModel, AnItemEndingAtColumn80Fits) {
  con.tab_to(71);
  con.write_text("0123456789");
  EXPECT_TRUE(row_is(screen, 1, std::string(70, ' ') + "0123456789"));
  EXPECT_EQ(con.row(), 2);
  EXPECT_EQ(con.column(), 1);
}

// 80 characters already bring the cursor to row 2, so the line end moves it to row 3; 79 leave it
// on row 1.
TEST_F(ScreenModel, AFullRowThenALineEndLeavesAnEmptyRow) {
  con.write_line(std::string(80, 'x'));
  con.write_line("next");
  EXPECT_TRUE(row_is(screen, 2, ""));
  EXPECT_TRUE(row_is(screen, 3, "next"));

  con.clear_screen();
  con.write_line(std::string(79, 'y'));
  con.write_line("next");
  EXPECT_TRUE(row_is(screen, 2, "next"));
}

TEST_F(ScreenModel, OutputPastRow24ScrollsRows1To24Only) {
  con.locate(25, 1);
  con.write_text("row 25");
  con.locate(1, 1);
  for (int i = 1; i <= 25; ++i) con.write_line("line " + std::to_string(i));
  EXPECT_TRUE(row_is(screen, 1, "line 3"));
  EXPECT_TRUE(row_is(screen, 22, "line 24"));
  EXPECT_TRUE(row_is(screen, 23, "line 25"));
  EXPECT_TRUE(row_is(screen, 24, ""));
  EXPECT_TRUE(row_is(screen, 25, "row 25"));
  EXPECT_EQ(con.row(), 24);
}

TEST_F(ScreenModel, Row24HoldsTheWrapBackUntilTheNextCharacter) {
  con.locate(24, 1);
  con.write_text(std::string(80, 'z'));
  EXPECT_TRUE(con.wrap_pending());
  EXPECT_TRUE(row_is(screen, 24, std::string(80, 'z')));
  EXPECT_TRUE(row_is(screen, 23, ""));
  con.write_text("a");
  EXPECT_FALSE(con.wrap_pending());
  EXPECT_TRUE(row_is(screen, 23, std::string(80, 'z')));
  EXPECT_TRUE(row_is(screen, 24, "a"));
}

// end_line carries out the held wrap and then its own move: two scrolls, 24 to 22.
TEST_F(ScreenModel, ALineEndAfterAPendingWrapLeavesAnEmptyRow) {
  con.locate(24, 1);
  con.write_text(std::string(80, 'z'));
  con.end_line();
  con.write_text("after");
  EXPECT_TRUE(row_is(screen, 22, std::string(80, 'z')));
  EXPECT_TRUE(row_is(screen, 23, ""));
  EXPECT_TRUE(row_is(screen, 24, "after"));
}

TEST_F(ScreenModel, ClearScreenBlanksAll25RowsAndHomesTheCursor) {
  con.locate(25, 80);
  con.write_text("q");
  con.clear_screen();
  for (int row = 1; row <= screen_rows; ++row) EXPECT_TRUE(row_is(screen, row, ""));
  EXPECT_EQ(con.row(), 1);
  EXPECT_EQ(con.column(), 1);
}

TEST_F(ScreenModel, CharactersTakeTheCurrentColourAndKeepIt) {
  con.set_colour(Colour::light_magenta);
  con.write_text("MERLIN");
  con.set_colour(Colour::red);
  con.write_text(" zoë");
  EXPECT_TRUE(row_is(screen, 1, "MERLIN zoë"));
  EXPECT_TRUE(colours_are(screen, 1, "dddddd.444"));
}

// José is five bytes but four columns, 77 to 80; counted in bytes it would go to row 2.
TEST_F(ScreenModel, LettersBeyondAsciiCountAsOneColumnEach) {
  con.tab_to(77);
  con.write_text("José");
  EXPECT_TRUE(row_is(screen, 1, std::string(76, ' ') + "José"));
}

TEST_F(ScreenModel, AWideCharacterTakesTwoCellsAndAMarkJoinsTheOneBeforeIt) {
  con.set_colour(Colour::yellow);
  con.write_text(every_width);
  EXPECT_TRUE(row_is(screen, 1, every_width));
  // Nine columns give nine digits, as the right half of a wide character shows its colour too.
  EXPECT_TRUE(colours_are(screen, 1, "eeeeeeeee"));
  EXPECT_EQ(con.column(), 10);
  EXPECT_TRUE(holds_every_width(screen, 1, Colour::yellow));
}

TEST_F(ScreenModel, LineFittingCountsColumns) {
  struct Case {
    int column;
    std::string text;
    bool fits;  // in the rest of row 1, or else on row 2 from column 1
  };
  // every_width takes nine columns: from 72 it ends at 80, from 73 it would reach 81.
  const Case cases[] = {
      {72, std::string(every_width), true},  // ends in column 80
      {73, std::string(every_width), false},
      {79, "e\u0301", true},  // the mark takes no column
      {80, "\u6f22", false},
      {1, "\u6f22" + std::string(78, 'x'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "column " << c.column << ": " << c.text);
    Rig fresh;
    const Screen& shown = fresh.console.screen();
    fresh.console.tab_to(c.column);
    fresh.console.write_text(c.text);
    if (c.fits) {
      EXPECT_TRUE(row_is(shown, 1, std::string(static_cast<std::size_t>(c.column - 1), ' ') + c.text));
    } else {
      EXPECT_TRUE(row_is(shown, 1, ""));
      EXPECT_TRUE(row_is(shown, 2, c.text));
    }
  }
}

// An item longer than a row wraps where it reaches column 80, and a wide character that
// would stand across the edge starts the next row, leaving column 80 blank.
TEST_F(ScreenModel, AWideCharacterAtColumn80GoesToTheNextRow) {
  // 83 columns are more than a row, so the item wraps from the cursor instead of starting on a
  // fresh row.
  const std::string item = std::string(79, 'a') + "\u6f22\u5b57";
  con.write_text(item);
  EXPECT_TRUE(row_is(screen, 1, std::string(79, 'a')));
  EXPECT_TRUE(row_is(screen, 2, "\u6f22\u5b57"));
  EXPECT_EQ(con.row(), 2);
  EXPECT_EQ(con.column(), 5);

  // On row 24 the rows scroll for it; one that ends in column 80 holds the wrap back.
  con.locate(24, 1);
  con.write_text(item);
  EXPECT_TRUE(row_is(screen, 23, std::string(79, 'a')));
  EXPECT_TRUE(row_is(screen, 24, "\u6f22\u5b57"));
  con.locate(24, 1);
  con.write_text(std::string(78, 'b') + "\u6f22");
  EXPECT_TRUE(con.wrap_pending());
  EXPECT_TRUE(row_is(screen, 24, std::string(78, 'b') + "\u6f22"));
  con.write_text("c");
  EXPECT_TRUE(row_is(screen, 23, std::string(78, 'b') + "\u6f22"));
  EXPECT_TRUE(row_is(screen, 24, "c"));
}

// As the high-score table's score text covers the end of a long name.
TEST_F(ScreenModel, WritingOverHalfAWideCharacterLeavesTheOtherHalfBlank) {
  con.write_text("\u6f22\u5b57");
  con.locate(1, 2);
  con.write_text("x");
  // The x covers the right half at column 2, so column 1 turns blank.
  EXPECT_TRUE(row_is(screen, 1, " x\u5b57"));
  con.locate(1, 3);
  con.write_text("\u4e2d");
  EXPECT_TRUE(row_is(screen, 1, " x\u4e2d"));
  con.locate(1, 4);
  con.write_text("\u5b57");
  // Columns 4 and 5 now hold the new character, and the left half it orphaned at column 3 is a
  // plain blank.
  EXPECT_TRUE(row_is(screen, 1, " x \u5b57"));
  EXPECT_EQ(screen.at(1, 3).part, CellPart::whole);
}

TEST_F(ScreenModel, MarksStayWithTheirCharacter) {
  // A mark that begins an item has nothing of the item to join: it shows over a blank.
  con.write_text("ab");
  con.write_text("\u0301c");
  EXPECT_TRUE(row_is(screen, 1, "ab\u00a0\u0301c"));
  // More than four marks over one character: the first four show.
  con.write_line("");
  con.write_text("e\u0301\u0302\u0303\u0304\u0305\u0306!");
  EXPECT_TRUE(row_is(screen, 2, "e\u0301\u0302\u0303\u0304!"));
  // The marks move up with their rows.
  for (int i = 0; i < 23; ++i) con.write_line("");
  // The cursor stood on row 2, so 22 line ends reach row 24 and the last one scrolls once.
  EXPECT_TRUE(row_is(screen, 1, "e\u0301\u0302\u0303\u0304!"));
}

// Screens are alike when their cells show the same marks, in whatever order the marks
// were first written.
TEST_F(ScreenModel, ScreensCompareByTheMarksTheyShow) {
  auto written = [](std::initializer_list<std::pair<int, std::string_view>> items) {
    Rig fresh;
    for (const auto& [column, text] : items) {
      fresh.console.locate(1, column);
      fresh.console.write_text(text);
    }
    // The copy takes its own table of marks along, so it outlives the Rig.
    return fresh.console.screen();
  };
  const Screen one = written({{1, "a\u0301"}, {3, "b\u0302"}});
  // The acute is number 1 in one screen and 2 in the other, so comparing bare numbers would fail.
  EXPECT_TRUE(one == written({{3, "b\u0302"}, {1, "a\u0301"}}));
  EXPECT_FALSE(one == written({{1, "a\u0301"}, {3, "b\u0301"}}));
  EXPECT_FALSE(one == written({{1, "a\u0301"}, {3, "b"}}));
}

// The first call resets both; the second leaves the yellow alone.
TEST_F(ScreenModel, TextModeSwitchesOnceAndResetsColourAndBorder) {
  con.set_colour(Colour::yellow, std::nullopt, Colour::yellow);
  EXPECT_EQ(screen.border(), Colour::yellow);
  con.set_text_mode();
  EXPECT_EQ(screen.border(), Colour::black);
  EXPECT_EQ(con.colour(), Colour::light_grey);
  con.set_colour(Colour::yellow, std::nullopt, Colour::yellow);
  con.set_text_mode();
  EXPECT_EQ(screen.border(), Colour::yellow);
  EXPECT_EQ(con.colour(), Colour::yellow);
}

TEST_F(ScreenModel, NumbersAreOneItem) {
  // The sign place and the closing blank count, so the item is 6 columns wide and the 3 from
  // column 78 are too few.
  con.tab_to(78);
  con.write_number(37.5);
  EXPECT_TRUE(row_is(screen, 2, " 37.5 "));
}

}  // namespace
}  // namespace vorn
