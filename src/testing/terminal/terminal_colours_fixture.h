#pragma once
// The terminal back-end on a pseudo-terminal, with descriptions of its own compiled for the
// tests, and the steps to the screens whose bytes the colour and cursor tests look at.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "backends/terminal/curses_terminal.h"
#include "testing/terminal/pty_terminal_fixture.h"

namespace vorn::terminal {

// Descriptions this machine may lack, compiled for the test: one taking RGB values as
// ncurses' direct-colour entries do, and one of sixteen colours.
inline constexpr std::string_view test_descriptions = R"(
vorn-direct|a terminal of direct colour for the tests,
	colors#0x1000000, pairs#0x10000, RGB,
	setab=\E[%?%p1%{8}%<%t4%p1%d%e48\:2\:\:%p1%{65536}%/%d\:%p1%{256}%/%{255}%&%d\:%p1%{255}%&%d%;m,
	setaf=\E[%?%p1%{8}%<%t3%p1%d%e38\:2\:\:%p1%{65536}%/%d\:%p1%{256}%/%{255}%&%d\:%p1%{255}%&%d%;m,
	use=xterm-256color,
vorn-16color|a terminal of sixteen colours for the tests,
	colors#16, pairs#256,
	setab=\E[%?%p1%{8}%<%t%p1%{40}%+%e%p1%{92}%+%;%dm,
	setaf=\E[%?%p1%{8}%<%t%p1%{30}%+%e%p1%{82}%+%;%dm,
	use=xterm,
)";

class TerminalColours : public PtyTerminal {
 protected:
  void SetUp() override {
    PtyTerminal::SetUp();
    folder_ = std::filesystem::temp_directory_path() /
              ("vorn-terminfo-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "test.src") << test_descriptions;
    const std::string compile = "tic -x -o '" + folder_.string() + "' '" +
                                (folder_ / "test.src").string() + "' >/dev/null 2>&1";
    compiled_ = std::system(compile.c_str()) == 0;
    if (compiled_) setenv("TERMINFO", folder_.c_str(), 1);
  }
  void TearDown() override {
    PtyTerminal::TearDown();
    unsetenv("TERMINFO");
    std::filesystem::remove_all(folder_);
  }

  // The bytes of a screen with dark grey, light red and light grey on it.
  std::string bytes_of_a_screen(CursesTerminal& terminal) {
    Screen screen;
    write_row(screen, 1, U"DR VORN: You fools", 8);
    write_row(screen, 2, U"Magic Code", 12);
    write_row(screen, 3, U"Floating", 4);
    write_row(screen, 4, U"Press Enter", 7);
    terminal.show(screen);
    return drain();
  }

  // The bytes of `screen` with a line waiting for a key, the cursor hidden.
  std::string waiting_for_a_key(CursesTerminal& terminal, Screen& screen) {
    write_row(screen, 1, U"Press [SPACE]", 7);
    terminal.hide_cursor();
    terminal.show(screen);
    return drain();
  }

  // The bytes of `screen` with the name prompt on its second row, the cursor after it.
  std::string at_the_name_prompt(CursesTerminal& terminal, Screen& screen) {
    write_row(screen, 2, U"Enter your name: ", 7);
    terminal.place_cursor(2, 18);
    terminal.show(screen);
    return drain();
  }

  // The bytes the terminal leaves on the shell's screen when the game ends on `screen`.
  std::string left_on_the_shell(CursesTerminal& terminal, const Screen& screen) {
    terminal.show(screen);
    drain();
    terminal.keep_last_screen();
    terminal_.reset();
    return drain();
  }

  std::filesystem::path folder_;
  bool compiled_ = false;
};

}  // namespace vorn::terminal
