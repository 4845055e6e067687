// The console's writing rules on the screen model: fitting, wrapping, scrolling.
#include <gtest/gtest.h>

#include <string>

#include "testing/rig.h"
#include "testing/screen_checks.h"

namespace vorn {
namespace {

using testing::colours_are;
using testing::Rig;
using testing::row_is;

struct ScreenModel : ::testing::Test {
  Rig rig;
  Console& con = rig.console;
  const Screen& screen = rig.console.screen();
};

TEST_F(ScreenModel, AnItemThatDoesNotFitStartsAFreshRow) {
  con.tab_to(70);
  con.write_text(std::string(20, 'a'));
  EXPECT_TRUE(row_is(screen, 1, ""));
  EXPECT_TRUE(row_is(screen, 2, std::string(20, 'a')));
  EXPECT_EQ(con.column(), 21);
}

TEST_F(ScreenModel, AnItemLongerThanARowStartsAtTheCursorAndWraps) {
  con.tab_to(70);
  con.write_text(std::string(85, 'b'));
  EXPECT_TRUE(row_is(screen, 1, std::string(69, ' ') + std::string(11, 'b')));
  EXPECT_TRUE(row_is(screen, 2, std::string(74, 'b')));
}

TEST_F(ScreenModel, AnItemEndingAtColumn80Fits) {
  con.tab_to(71);
  con.write_text("0123456789");
  EXPECT_TRUE(row_is(screen, 1, std::string(70, ' ') + "0123456789"));
  EXPECT_EQ(con.row(), 2);
  EXPECT_EQ(con.column(), 1);
}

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
  con.set_colour(colour::light_magenta);
  con.write_text("MERLIN");
  con.set_colour(colour::red);
  con.write_text(" zoë");
  EXPECT_TRUE(row_is(screen, 1, "MERLIN zoë"));
  EXPECT_TRUE(colours_are(screen, 1, "dddddd.444"));
}

TEST_F(ScreenModel, WideLettersCountAsOneColumnEach) {
  con.tab_to(77);
  con.write_text("José");
  EXPECT_TRUE(row_is(screen, 1, std::string(76, ' ') + "José"));
}

TEST_F(ScreenModel, TextModeSwitchesOnceAndResetsColourAndBorder) {
  con.set_colour(colour::yellow, std::nullopt, colour::yellow);
  EXPECT_EQ(screen.border(), colour::yellow);
  con.set_text_mode();
  EXPECT_EQ(screen.border(), colour::black);
  EXPECT_EQ(con.colour(), colour::light_grey);
  con.set_colour(colour::yellow, std::nullopt, colour::yellow);
  con.set_text_mode();
  EXPECT_EQ(screen.border(), colour::yellow);
  EXPECT_EQ(con.colour(), colour::yellow);
}

TEST_F(ScreenModel, NumbersAreOneItem) {
  con.tab_to(78);
  con.write_number(37.5);
  EXPECT_TRUE(row_is(screen, 2, " 37.5 "));
}

}  // namespace
}  // namespace vorn
