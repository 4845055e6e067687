// Rows the game left as they were are neither built nor compared again, and still every
// picture shows the whole screen: a changed row, a colour alone, marks under numbers used
// again after a clear, a resize, the border's frame.
#include "backends/terminal/curses_terminal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include <unistd.h>

#include "backends/terminal/colour_map.h"
#include "backends/terminal/signals.h"
#include "console/utf8.h"
#include "testing/terminal/pty_terminal_fixture.h"

namespace vorn::terminal {
namespace {

// What the terminal shows of the game's rows is the screen, character for character,
// each in its colour.
class UnchangedRows : public PtyTerminal {
 protected:
  ::testing::AssertionResult shows_whole(CursesTerminal& terminal, const Screen& screen) {
    const Layout& layout = terminal.layout();
    for (int row = 1; row <= layout.rows; ++row) {
      const std::string text = shown_text(layout.top + row - 1, layout.left, screen_columns);
      if (text != screen.row_text(row))
        return ::testing::AssertionFailure()
               << "row " << row << " shows \"" << text << "\" for \"" << screen.row_text(row) << "\"";
      for (int column = 1; column <= screen_columns; ++column) {
        const Cell& cell = screen.at(row, column);
        if (cell.ch == U' ' || cell.part == CellPart::right) continue;
        const int colour = terminal_colour(cell.colour, terminal.colour_depth()).colour;
        if (shown(layout.top + row - 1, layout.left + column - 1).colour != colour)
          return ::testing::AssertionFailure() << "row " << row << ", column " << column
                                               << " is not in colour "
                                               << ::testing::PrintToString(cell.colour);
      }
    }
    // The frame's corners, in the border colour where there is one.
    if (layout.framed)
      for (const auto& [line, column] : {std::pair{layout.top - 1, layout.left - 1},
                                        std::pair{layout.top + layout.rows, layout.left + screen_columns}}) {
        const ShownCell frame = shown(line, column);
        const bool drawn = frame.reverse &&
                           frame.colour == terminal_colour(screen.border(), terminal.colour_depth()).colour;
        if (drawn != (screen.border() != Colour::black))
          return ::testing::AssertionFailure() << "the frame at " << line << ", " << column
                                               << (drawn ? " is drawn" : " is not drawn");
      }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(UnchangedRows, EveryPictureStillShowsTheWholeScreen) {
  SignalHandlers handlers;  // a resize is noted, as in the game
  CursesTerminal& terminal = open();
  Screen screen;
  for (int row = 1; row <= text_rows; ++row)
    write_row(screen, row, U"Row " + decode_utf8(std::to_string(row)) + U" of the story",
              colour_numbered(row % 15 + 1));
  struct Step {
    const char* what;
    std::function<void()> change;
    int scrolled = 0;  // as the console counts what it scrolled
  };
  const std::vector<Step> steps{
      {"the first picture", [] {}},
      {"the same again", [] {}},
      {"one row typed on",
       [&] { write_row(screen, 12, U"Enter your name:Zo", Colour::light_grey); }},
      {"a colour alone", [&] { screen.at(3, 1).colour = Colour::yellow; }},
      {"a mark over a letter", [&] { screen.add_mark(5, 2, U'\u0301'); }},
      {"a clear, and another mark under the same number",
       [&] {
         screen.clear();
         write_row(screen, 5, U"Row 5 again", Colour::brown);
         screen.add_mark(5, 2, U'\u0308');
       }},
      {"rows scrolled up, a row written below", [&] {
         screen.scroll_text_rows();
         write_row(screen, 24, U"The last row", Colour::light_green);
       }, 1},
      {"a terminal with room for a frame",
       [&] {
         resize_pty(30, 100);
         kill(getpid(), SIGWINCH);
       }},
      {"the border, nothing else changed", [&] { screen.set_border(Colour::yellow); }},
      {"back to no border", [&] { screen.set_border(Colour::black); }},
      {"a row changed after that",
       [&] { write_row(screen, 20, U"At last", Colour::light_red); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    terminal.sleep(0);  // a resize noted is taken here, as in any of the game's waits
    Frame frame{screen};
    frame.scrolled = step.scrolled;
    terminal.show(frame);
    EXPECT_TRUE(shows_whole(terminal, screen));
  }
}

}  // namespace
}  // namespace vorn::terminal
