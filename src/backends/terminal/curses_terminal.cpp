#include "backends/terminal/curses_terminal.h"

#include <cstdlib>
#include <utility>

#include <curses.h>
#include <termios.h>
#include <unistd.h>

#include "backends/posix/plain_locale.h"
#include "backends/terminal/capabilities.h"
#include "backends/terminal/signals.h"

#if defined(__SANITIZE_ADDRESS__)
// curses keeps its settings from before the first screen for the whole run, on purpose.
extern "C" const char* __lsan_default_suppressions() { return "leak:new_prescr\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace vorn::terminal {

namespace {

// Bytes taken by one read: more than the kernel's line discipline holds for a terminal.
constexpr std::size_t read_size = 16 * 1024;

// Ctrl+S would freeze the screen with no word until Ctrl+Q; curses keeps these modes as the
// game's own, so they come back after Ctrl+Z and fg, and the shell's come back on leaving.
void stop_flow_control(int fd) {
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) return;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
  tcsetattr(fd, TCSADRAIN, &modes);
  def_prog_mode();
}

std::FILE* open_copy(int fd, const char* mode) {
  const int copy = dup(fd);
  if (copy < 0) return nullptr;
  std::FILE* file = fdopen(copy, mode);
  if (file == nullptr) close(copy);
  return file;
}

}  // namespace

CursesTerminal::CursesTerminal(TerminalSetup setup) : setup_(setup) {
  posix::take_plain_locale_as_utf8();
  termios shell_modes{};
  tcgetattr(setup_.input_fd, &shell_modes);

  const std::string type = terminal_type(setup_.type);
  if (type.empty()) throw TerminalError("TERM is not set, so the kind of terminal is unknown");

  in_ = open_copy(setup_.input_fd, "r");
  out_ = open_copy(setup_.output_fd, "w");
  if (in_ == nullptr || out_ == nullptr) {
    release();
    throw TerminalError("the terminal cannot be opened");
  }

  // The size comes from the terminal itself, also after a resize, never from LINES/COLUMNS.
  use_env(FALSE);
  use_tioctl(TRUE);
  curses_ = newterm(type.c_str(), out_, in_);
  if (curses_ == nullptr) {
    release();
    throw TerminalError("the terminal type \"" + type +
                        "\" is unknown here; set TERM to one this system knows, such as xterm");
  }
  if (capability("cup").empty()) {
    // Nothing has been sent: the terminal gets its modes back without curses' leaving.
    delscreen(curses_);
    curses_ = nullptr;
    tcsetattr(setup_.input_fd, TCSADRAIN, &shell_modes);
    release();
    throw CannotPlaceCursor("the terminal type \"" + type +
                            "\" cannot place the cursor, which the game's screen needs");
  }

  cbreak();
  noecho();
  nonl();
  stop_flow_control(setup_.input_fd);
  typeahead(-1);  // curses never looks at the keyboard: the keys are read without it
  keys_window_ = newwin(1, 1, 0, 0);
  if (keys_window_ == nullptr) {
    release();
    throw TerminalError("the terminal cannot be opened");
  }
  // A window that is touched or moved is refreshed by every read: this one never is.
  untouchwin(keys_window_);
  intrflush(keys_window_, FALSE);
  keypad(keys_window_, TRUE);
  const char erase = erasechar();
  input_ = InputParser({.keys = {.left = capability("kcub1"), .enter = capability("kent")},
                        .erase = erase > 0 ? static_cast<char32_t>(erase) : 0,
                        .escape_delay = setup_.escape_delay_ms / 1000.0});
  bytes_.resize(read_size);

  int lines = 0;
  int columns = 0;
  getmaxyx(stdscr, lines, columns);
  layout_ = fit_screen(lines, columns);
  keys_.set_open(layout_.fits);  // keys typed while the terminal is asked count from now

  conventions_ = colour_conventions(setup_.announced_colours, setup_.no_colour);
  facts_ = colour_facts(conventions_, setup_.theme_colours);
  if (setup_.ask_terminal && worth_asking(facts_)) ask_terminal();
  facts_.answered = input_.answers().colours();
  const Controls controls = use_colours();
  // Curses' own setting up goes out now, before anything of ours; the first picture
  // clears the screen itself, on the black it sets.
  clearok(curscr, FALSE);
  clearok(newscr, FALSE);
  doupdate();

  std::string reset = controls.cursor_reset;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) reset += capability(name);
  arm_crash_reset(setup_.output_fd, reset, setup_.input_fd, shell_modes);
  output_->resize(lines, columns);
}

CursesTerminal::~CursesTerminal() { release(); }

Controls CursesTerminal::use_colours() {
  depth_ = terminal::colour_depth(facts_);
  const bool dim = shows_dim();
  for (std::size_t c = 0; c < inks_.size(); ++c) {
    const TerminalColour shade = terminal_colour(colour_numbered(static_cast<int>(c)), depth_, dim);
    inks_[c] = ShownCell{.ch = U' ', .colour = shade.colour, .bold = shade.bold, .dim = shade.dim};
  }
  Controls controls = controls_of_terminal(depth_);
  if (output_) {
    output_->recolour(controls);
  } else {
    output_.emplace(controls);
  }
  return controls;
}

void CursesTerminal::release() {
  disarm_crash_reset();
  if (curses_ != nullptr) {
    set_term(curses_);
    if (output_) leave_screen();
    if (keys_window_ != nullptr) delwin(keys_window_);
    keys_window_ = nullptr;
    endwin();
    if (keep_last_screen_ && model_) print_last_screen();
    delscreen(curses_);
    curses_ = nullptr;
  }
  if (out_ != nullptr) std::fclose(out_);
  if (in_ != nullptr) std::fclose(in_);
  out_ = nullptr;
  in_ = nullptr;
}

}  // namespace vorn::terminal
