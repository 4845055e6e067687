#pragma once
// The real back-end on a pseudo-terminal, with the real clock under a console: the
// benchmark plays the player (and the terminal emulator) on the master side.
#include <memory>
#include <string>

#include "console/console.h"
#include "console/random_source.h"
#include "console/terminal/curses_terminal.h"
#include "console/terminal/system_clock.h"

namespace vorn::bench {

class PtyConsole {
 public:
  PtyConsole(int lines = 25, int columns = 80, const char* type = "xterm-256color");
  ~PtyConsole();
  PtyConsole(const PtyConsole&) = delete;
  PtyConsole& operator=(const PtyConsole&) = delete;

  terminal::CursesTerminal& terminal() { return *terminal_; }
  Console& console() { return *console_; }
  int master() const { return master_; }

  // Types on the terminal's keyboard.
  void type(const std::string& keys);
  // Everything sent to the terminal since the last look.
  std::string drain();

 private:
  int master_ = -1;
  int slave_ = -1;
  std::unique_ptr<terminal::CursesTerminal> terminal_;
  SystemClock clock_;
  SeededRandom random_;
  std::unique_ptr<Console> console_;
};

// The locale the game runs in, so that curses sends UTF-8.
void use_utf8_locale();

}  // namespace vorn::bench
