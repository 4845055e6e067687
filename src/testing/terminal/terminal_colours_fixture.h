#pragma once
// The terminal back-end on a pseudo-terminal, with descriptions of its own compiled for the
// tests, and the steps to the screens whose bytes the colour and cursor tests look at.
#include <cstdlib>
#include <optional>
#include <string>

#include "backends/terminal/curses_terminal.h"
#include "testing/files.h"
#include "testing/terminal/pty_terminal_fixture.h"
#include "testing/terminal/test_descriptions.h"

namespace vorn::terminal {

class TerminalColours : public PtyTerminal {
 protected:
  void SetUp() override {
    PtyTerminal::SetUp();
    folder_.emplace("terminfo");
    compiled_ = compile_test_descriptions(folder_->path());
    if (compiled_) setenv("TERMINFO", folder_->path().c_str(), 1);
  }
  void TearDown() override {
    PtyTerminal::TearDown();
    unsetenv("TERMINFO");
    folder_.reset();
  }

  // The bytes of a screen with dark grey, light red and light grey on it.
  std::string bytes_of_a_screen(CursesTerminal& terminal) {
    Screen screen;
    write_row(screen, 1, U"DR VORN: You fools", Colour::dark_grey);
    write_row(screen, 2, U"Magic Code", Colour::light_red);
    write_row(screen, 3, U"Floating", Colour::red);
    write_row(screen, 4, U"Press Enter", Colour::light_grey);
    terminal.show(Frame{screen});
    return drain();
  }

  // The bytes of `screen` with a line waiting for a key, the cursor hidden.
  std::string waiting_for_a_key(CursesTerminal& terminal, Screen& screen) {
    write_row(screen, 1, U"Press [SPACE]", Colour::light_grey);
    terminal.hide_cursor();
    terminal.show(Frame{screen});
    return drain();
  }

  // The bytes of `screen` with the name prompt on its second row, the cursor after it.
  std::string at_the_name_prompt(CursesTerminal& terminal, Screen& screen) {
    write_row(screen, 2, U"Enter your name: ", Colour::light_grey);
    terminal.place_cursor(2, 18);
    terminal.show(Frame{screen});
    return drain();
  }

  // The bytes the terminal leaves on the shell's screen when the game ends on `screen`.
  std::string left_on_the_shell(CursesTerminal& terminal, const Screen& screen) {
    terminal.show(Frame{screen});
    drain();
    terminal.keep_last_screen();
    terminal_.reset();
    return drain();
  }

  std::optional<vorn::testing::ScratchFolder> folder_;
  bool compiled_ = false;
};

}  // namespace vorn::terminal
