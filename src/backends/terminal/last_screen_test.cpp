// The closing credits left on the shell's own screen when the game ends.
#include <gtest/gtest.h>

#include <string>

#include "backends/terminal/curses_terminal.h"
#include "testing/terminal/terminal_colours_fixture.h"

namespace vorn::terminal {
namespace {

// The credits stay on the shell's screen: on black to the end of every row, then plain.
TEST_F(TerminalColours, TheCreditsLeftOnTheShellAreOnBlackToTheEndOfEachRow) {
  CursesTerminal& terminal = open();
  Screen screen;
  write_row(screen, 1, U"Dr Vorn", Colour::white);
  write_row(screen, 3, U"Written by", Colour::light_grey);
  write_row(screen, 4, U"Press ENTER to finish", Colour::light_grey);
  const std::string left = left_on_the_shell(terminal, screen);
  const std::size_t start = left.find("\x1b[48;5;16m\x1b[38;5;231mDr Vorn");
  ASSERT_NE(start, std::string::npos) << printable(left);
  const std::string lines = left.substr(start);

  std::string why;
  EXPECT_TRUE(everything_on_black(lines, why)) << why << ": " << printable(lines);
  // The pseudo-terminal is back in the shell's modes: a line end arrives as "\r\r\n".
  const std::string row_end = "\x1b[K\x1b(B\x1b[m\r";
  std::size_t rows = 0;
  for (std::size_t at = lines.find('\n'); at != std::string::npos; at = lines.find('\n', at + 1)) {
    ++rows;
    EXPECT_EQ(lines.substr(0, at).rfind(row_end), at - row_end.size() - 1)
        << "row " << rows << " is erased on black, then plain: " << printable(lines);
  }
  EXPECT_EQ(rows, 4u) << "down to the last row written, the empty one between included";
}

}  // namespace
}  // namespace vorn::terminal
