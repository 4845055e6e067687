// Wide characters and combining marks from the screen model on a pseudo-terminal: each
// shown in its columns, cell for cell as the screen has them.
#include "backends/terminal/curses_terminal.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/terminal/pty_terminal_fixture.h"
#include "console/utf8.h"
#include "testing/rig.h"

namespace vorn::terminal {
namespace {

// A name in wide characters and combining marks: each character sent once, in its columns.
TEST_F(PtyTerminal, ShowsWideCharactersAndMarksWhereTheScreenHasThem) {
  CursesTerminal& terminal = open();
  EXPECT_EQ(terminal.width(U'\u6f22'), 2);
  EXPECT_EQ(terminal.width(U'\U0001F600'), 2);
  EXPECT_EQ(terminal.width(U'\u0301'), 0);
  EXPECT_EQ(terminal.width(U'\u00eb'), 1);
  Screen screen;
  write_row(screen, 3, U"Enter your name:W", Colour::light_grey);
  screen.put(3, 18, U'\u6f22', Colour::light_grey, 2);
  screen.put(3, 20, U'\U0001F600', Colour::light_grey, 2);
  screen.put(3, 22, U'e', Colour::light_grey);
  screen.add_mark(3, 22, U'\u0301');
  screen.put(3, 23, U'Z', Colour::light_grey);
  terminal.place_cursor(3, 24);
  terminal.show(Frame{screen});
  EXPECT_EQ(shown_text(2, 0, 23), "Enter your name:W\u6f22\U0001F600e\u0301Z");
  EXPECT_TRUE(shown(2, 17).wide);
  EXPECT_EQ(shown(2, 18).ch, U'\0');
  EXPECT_EQ(shown(2, 22).ch, U'Z');
  const std::string sent = drain();
  EXPECT_NE(sent.find("W\xe6\xbc\xa2\xf0\x9f\x98\x80" "e\xcc\x81Z"), std::string::npos)
      << printable(sent);

  // A narrow letter over half of the wide one: the screen blanks the other half.
  screen.put(3, 19, U'x', Colour::light_grey);
  terminal.show(Frame{screen});
  EXPECT_EQ(shown_text(2, 16, 7), "W x\U0001F600e\u0301Z");
}

// The console's screen after an item that wraps where a wide character would cross column
// 80, and scrolls on the last row: the terminal shows every cell as the screen has it.
TEST_F(PtyTerminal, AScreenOfWideCharactersAndMarksShowsCellForCell) {
  CursesTerminal& terminal = open();
  vorn::testing::Rig rig;
  const std::string item = std::string(79, 'a') + "\u6f22\u5b57\U0001F600e\u0301Z";
  rig.console.write_text(item);
  const Screen& screen = rig.console.screen();
  ASSERT_EQ(screen.at(2, 1).part, CellPart::left);
  terminal.show(Frame{screen});
  rig.console.locate(24, 1);
  rig.console.set_colour(Colour::yellow);
  rig.console.write_text(item);  // the rows move up one for its second row
  ASSERT_EQ(screen.at(1, 1).part, CellPart::left);
  terminal.show(Frame{screen});
  for (int row = 1; row <= 24; ++row)
    for (int column = 1; column <= screen_columns; ++column) {
      SCOPED_TRACE(::testing::Message() << row << ", " << column);
      const Cell& cell = screen.at(row, column);
      const ShownCell there = shown(row - 1, column - 1);
      EXPECT_EQ(there.ch, cell.ch);
      EXPECT_EQ(there.wide, cell.part == CellPart::left);
      if (cell.ch != U' ') {
        EXPECT_EQ(there.colour, terminal_colour(cell.colour, ColourDepth::cube).colour);
      }
    }
  EXPECT_EQ(shown_text(0, 0, 8), "\u6f22\u5b57\U0001F600e\u0301Z");
  EXPECT_EQ(shown_text(23, 0, 8), "\u6f22\u5b57\U0001F600e\u0301Z");
}

}  // namespace
}  // namespace vorn::terminal
