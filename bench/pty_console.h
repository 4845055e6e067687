#pragma once
// The real back-end on a pseudo-terminal: the benchmark plays the player (and the
// terminal emulator) on the master side.
#include <memory>
#include <string>

#include "console/console.h"
#include "console/random_source.h"
#include "backends/terminal/curses_terminal.h"
#include "console/system_clock.h"

namespace vorn::bench {

// The two ends of a fresh pseudo-terminal of the given size; the master does not block.
struct PtyEnds {
  int master = -1;
  int slave = -1;
};
PtyEnds open_pty(int lines, int columns);

class Pty {
 public:
  Pty(int lines = 25, int columns = 80, const char* type = "xterm-256color");
  ~Pty();
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  terminal::CursesTerminal& terminal() { return *terminal_; }

  // Types on the terminal's keyboard.
  void type(const std::string& keys);
  // Everything sent to the terminal since the last look, waiting until nothing more has
  // come for `quiet_ms` (the pseudo-terminal passes output on a moment later).
  std::string drain(int quiet_ms = 0);
  // Leaves the terminal as the program does at its end.
  void close_terminal() { terminal_.reset(); }
  // The emulator's side, for a reader of its own.
  int master() const { return master_; }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::unique_ptr<terminal::CursesTerminal> terminal_;
};

// The real terminal, clock and random source under a console.
class PtyConsole : public Pty {
 public:
  PtyConsole() : console_(terminal(), clock_, random_, terminal()) {}
  Console& console() { return console_; }

 private:
  SystemClock clock_;
  SeededRandom random_;
  Console console_;
};

// The locale the game runs in, so that curses sends UTF-8.
void use_utf8_locale();

// Keeps this process, and every one it starts after, on the processor it runs on now, so
// that a shared machine moves none of them between processors in the middle of a measure.
void keep_to_this_processor();

}  // namespace vorn::bench
