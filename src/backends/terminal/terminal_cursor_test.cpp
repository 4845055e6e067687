// The cursor on each kind of terminal: shown only where the player types, in light grey on
// a light theme, or drawn underlined by the game where its colour cannot be set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/terminal/curses_terminal.h"
#include "testing/terminal/terminal_colours_fixture.h"

namespace vorn::terminal {
namespace {

// Light themes draw the cursor black, as the game's background.
TEST_F(TerminalColours, TheCursorShowsOnlyWhereThePlayerTypesAndInALightColour) {
  CursesTerminal& terminal = open();
  Screen screen;
  const std::string waiting = waiting_for_a_key(terminal, screen);
  EXPECT_NE(waiting.find("\x1b[?25l"), std::string::npos) << printable(waiting);
  EXPECT_EQ(waiting.find("\x1b[?25h"), std::string::npos) << printable(waiting);
  EXPECT_EQ(waiting.find("\x1b]12;"), std::string::npos) << "no cursor, no colour for it";

  const std::string typing = at_the_name_prompt(terminal, screen);
  EXPECT_NE(typing.find("\x1b[?25h"), std::string::npos) << printable(typing);
  EXPECT_NE(typing.find("\x1b]12;#AAAAAA\x07"), std::string::npos) << printable(typing);

  terminal.hide_cursor();
  terminal.show(Frame{screen});
  EXPECT_NE(drain().find("\x1b[?25l"), std::string::npos);

  terminal_.reset();
  EXPECT_NE(drain().find("\x1b]112\x07"), std::string::npos) << "the theme's cursor back";
}

// A screen just cleared leaves the pen in the terminal's own colour, black on a light theme,
// which some terminals draw the cursor in: the pen is light grey before the cursor shows.
TEST_F(TerminalColours, TheCursorOnAFreshScreenIsInkedLightGrey) {
  CursesTerminal& terminal = open();
  terminal.place_cursor(3, 1);
  terminal.show(Frame{Screen{}});
  const std::string bare = drain();
  const std::size_t ink = bare.find("\x1b[38;5;248m");
  EXPECT_NE(ink, std::string::npos) << printable(bare);
  EXPECT_LT(ink, bare.find("\x1b[?25h")) << printable(bare);
}

// Where the cursor's colour cannot be set, the game draws it: the cell under it underlined
// in light grey, the terminal's own cursor hidden but where the player types.
TEST_F(TerminalColours, WithoutACursorColourTheCursorCellIsDrawnUnderlined) {
  for (const char* type : {"rxvt-unicode-256color", "screen-256color"}) {
    SCOPED_TRACE(type);
    CursesTerminal& terminal = open(type);
    Screen screen;
    const std::string waiting = waiting_for_a_key(terminal, screen);
    EXPECT_NE(waiting.find("\x1b[?25l"), std::string::npos) << printable(waiting);
    EXPECT_EQ(waiting.find("\x1b[4m"), std::string::npos) << printable(waiting);
    EXPECT_FALSE(shown(0, 0).underline);

    const std::string typing = at_the_name_prompt(terminal, screen);
    // Underlined, then the hidden cursor back over it; the pen is light grey on black.
    EXPECT_NE(typing.find("\x1b[4m \b"), std::string::npos) << printable(typing);
    EXPECT_EQ(typing.find("\x1b[?25h"), std::string::npos) << printable(typing);
    EXPECT_EQ(typing.find("\x1b]12;"), std::string::npos) << printable(typing);
    EXPECT_EQ(shown(1, 17), (ShownCell{U' ', 248, false, false, true}));

    write_row(screen, 2, U"Enter your name: A", Colour::light_grey);
    terminal.place_cursor(2, 19);
    terminal.show(Frame{screen});
    const std::string key = drain();
    EXPECT_FALSE(shown(1, 17).underline) << "the old cell plain again";
    EXPECT_EQ(shown(1, 17).ch, U'A');
    EXPECT_TRUE(shown(1, 18).underline);
    EXPECT_EQ(key.find("\x1b[m"), std::string::npos) << "no reset: " << printable(key);
    EXPECT_LE(key.size(), 16u) << "two cells and a move back: " << printable(key);
    EXPECT_EQ(key.find("\x1b[?25h"), std::string::npos) << printable(key);

    terminal.hide_cursor();
    terminal.show(Frame{screen});
    drain();
    for (int line = 0; line < 25; ++line)
      for (int column = 0; column < 80; ++column)
        EXPECT_FALSE(shown(line, column).underline) << line << ", " << column;

    terminal.place_cursor(2, 19);
    const std::string left = left_on_the_shell(terminal, screen);
    // The drawn cursor's cell is written plain before the terminal's own cursor shows again.
    const std::size_t off = left.find("\x1b[?25h");
    ASSERT_NE(off, std::string::npos) << printable(left);
    EXPECT_NE(left.substr(0, off).find("\x1b[24m "), std::string::npos) << printable(left);
    EXPECT_EQ(left.find("\x1b[4m", off), std::string::npos) << "credits underlined";
  }
}

// A prompt as the very first picture: where the cursor's colour can be set, the terminal's
// own cursor shows and nothing is underlined; where it cannot, the terminal's cursor is
// hidden from the start and the cell under it drawn underlined.
TEST_F(TerminalColours, AtAFirstPromptTheCursorIsTheTerminalsOwnOrDrawn) {
  struct Case {
    const char* type;
    bool drawn;
  };
  for (const Case& c : std::vector<Case>{{"xterm-256color", false},
                                         {"tmux-256color", false},
                                         {"rxvt-unicode-256color", true},
                                         {"screen-256color", true}}) {
    SCOPED_TRACE(c.type);
    CursesTerminal& terminal = open(c.type);
    Screen screen;
    const std::string first = at_the_name_prompt(terminal, screen);
    EXPECT_EQ(first.find("\x1b[?25h") == std::string::npos, c.drawn) << printable(first);
    if (c.drawn) {
      EXPECT_NE(first.find("\x1b[?25l"), std::string::npos) << printable(first);
    }
    EXPECT_EQ(first.find("\x1b[4m") != std::string::npos, c.drawn) << printable(first);
    EXPECT_EQ(shown(1, 17).underline, c.drawn);
    terminal_.reset();
  }
}

}  // namespace
}  // namespace vorn::terminal
