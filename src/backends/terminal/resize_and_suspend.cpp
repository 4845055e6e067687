// The terminal resized, or handed back to the shell with Ctrl+Z and taken again after fg.
#include <curses.h>
#include <sys/ioctl.h>

#include "backends/terminal/curses_terminal.h"
#include "backends/terminal/signals.h"

namespace vorn::terminal {

void CursesTerminal::resize() {
  winsize size{};
  if (ioctl(setup_.output_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  int lines = 0;
  int columns = 0;
  getmaxyx(stdscr, lines, columns);
  layout_ = fit_screen(lines, columns);
  keys_.set_open(layout_.fits);  // keys typed at the notice answer nothing the player sees
  untouchwin(keys_window_);
  picture_.clear();
  output_->resize(lines, columns);  // whatever happened meanwhile, paint it all afresh
  render();
}

// Started from a script, the shell sees the script stop at once and takes the terminal
// back while we still restore its modes: that stops us (SIGTTOU) until fg, and we must not
// stop again after it.
void CursesTerminal::suspend() {
  take_resume();  // a continue from before this Ctrl+Z
  leave_screen();
  endwin();  // the shell gets its own modes and screen back
  stop_process();
  take_resume();
  doupdate();  // curses takes the terminal back: its modes, its screen
  resize();
}

}  // namespace vorn::terminal
