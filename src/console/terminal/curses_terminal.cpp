#include "console/terminal/curses_terminal.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cwchar>
#include <string_view>
#include <utility>

#include <curses.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "console/posix/plain_locale.h"
#include "console/posix/write_all.h"
#include "console/terminal/capabilities.h"
#include "console/utf8.h"
#include "console/terminal/signals.h"

#if defined(__SANITIZE_ADDRESS__)
// curses keeps its settings from before the first screen for the whole run, on purpose.
extern "C" const char* __lsan_default_suppressions() { return "leak:new_prescr\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace vorn::terminal {

namespace {

constexpr int game_blank_colour = 7;  // light grey on black: what erased cells carry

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
    release();
    throw TerminalError("the terminal type \"" + type +
                        "\" cannot place the cursor, which the game's screen needs");
  }

  cbreak();
  noecho();
  nonl();
  stop_flow_control(setup_.input_fd);
  keys_window_ = newwin(1, 1, 0, 0);
  if (keys_window_ == nullptr) {
    release();
    throw TerminalError("the terminal cannot be opened");
  }
  // A window that is touched or moved is refreshed by every read: this one never is.
  untouchwin(keys_window_);
  intrflush(keys_window_, FALSE);
  keypad(keys_window_, TRUE);
  nodelay(keys_window_, TRUE);
  set_escdelay(setup_.escape_delay_ms);
  const char erase = erasechar();
  erase_ = erase > 0 ? static_cast<unsigned>(erase) : 0;  // ERR or unset: nothing extra

  conventions_ = colour_conventions(setup_.announced_colours, setup_.no_colour);
  facts_ = colour_facts(conventions_, setup_.theme_colours);
  if (setup_.ask_terminal && worth_asking(facts_)) ask_terminal();
  facts_.answered = answers_.colours();
  const Controls controls = use_colours();
  doupdate();  // curses' own setting up goes out now, before anything of ours

  std::string reset = controls.cursor_reset;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) reset += capability(name);
  arm_crash_reset(setup_.output_fd, reset, setup_.input_fd, shell_modes);

  int lines = 0;
  int columns = 0;
  getmaxyx(stdscr, lines, columns);
  layout_ = fit_screen(lines, columns);
  output_->resize(lines, columns);
  // Keys typed while the terminal was asked count once the game's area is known.
  const std::vector<int> early = std::move(codes_);
  codes_.clear();
  for (const int code : early) take_key(code);
}

CursesTerminal::~CursesTerminal() { release(); }

Controls CursesTerminal::use_colours() {
  depth_ = terminal::colour_depth(facts_);
  const bool dim = shows_dim();
  for (std::size_t c = 0; c < inks_.size(); ++c) {
    const TerminalColour shade = terminal_colour(static_cast<int>(c), depth_, dim);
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

// Rows down to the last one written, in their colours, as lines on the shell's screen.
void CursesTerminal::print_last_screen() {
  const Screen& screen = *model_;
  auto blank = [&](int row) {
    return screen.row_text(row).find_first_not_of(' ') == std::string::npos;
  };
  int last = text_rows;
  while (last > 0 && blank(last)) --last;

  std::vector<ShownCell> cells(static_cast<std::size_t>(last * screen_columns));
  for (int row = 1; row <= last; ++row)
    shown_row(screen, row, cells.data() + (row - 1) * screen_columns);
  const std::string out = output_->shell_lines(cells, screen_columns);
  std::fwrite(out.data(), 1, out.size(), out_);
  std::fflush(out_);
}

void CursesTerminal::place_cursor(int row, int column) {
  cursor_row_ = row;
  cursor_column_ = column;
  cursor_shown_ = true;
}

void CursesTerminal::show(const Screen& screen) {
  model_ = screen;
  render();
}

int CursesTerminal::width(char32_t ch) const {
  const int columns = wcwidth(static_cast<wchar_t>(ch));
  return columns == 0 || columns == 2 ? columns : 1;  // one unknown to the locale shows as '?'
}

void CursesTerminal::render() {
  const int lines = output_->lines();
  const int columns = output_->columns();
  // The game's cells are written whole every time; anything else shown last starts over.
  const auto cells = static_cast<std::size_t>(lines * columns);
  if (picture_.size() != cells || !only_game_last_) picture_.assign(cells, ShownCell{});
  only_game_last_ = layout_.fits && model_ && !(layout_.framed && model_->border() != 0);
  std::optional<Cursor> cursor;
  ScrollRows scroll;
  if (!layout_.fits) {
    draw_notice();
  } else if (model_) {
    draw_game();
    if (cursor_shown_ && cursor_row_ >= 1 && cursor_row_ <= layout_.rows)
      cursor = Cursor{layout_.top + cursor_row_ - 1,
                      layout_.left + std::clamp(cursor_column_, 1, screen_columns) - 1};
    scroll = {layout_.top, layout_.top + std::min(layout_.rows, text_rows) - 1};
  }
  send(output_->picture(picture_, scroll, cursor));
}

// Curses erases the rest of the line the cursor is on as it leaves: that is the bottom line,
// never the game's text.
void CursesTerminal::leave_screen() { send(output_->leave()); }

void CursesTerminal::send(const std::string& bytes) { posix::write_all(fileno(out_), bytes); }

void CursesTerminal::put(int line, int column, char32_t ch, int palette_colour, bool reverse) {
  if (line < 0 || line >= output_->lines() || column < 0 || column >= output_->columns())
    return;
  picture_[static_cast<std::size_t>(line * output_->columns() + column)] =
      shown_cell(ch, palette_colour, reverse);
}

ShownCell CursesTerminal::shown_cell(char32_t ch, int palette_colour, bool reverse) const {
  ShownCell cell = inks_[static_cast<std::size_t>(palette_colour & 15)];
  cell.ch = one_column(ch);
  cell.reverse = reverse;
  return cell;
}

void CursesTerminal::shown_row(const Screen& screen, int row, ShownCell* out) {
  bool shown_wide = false;  // the left half before was shown two columns wide
  for (int column = 1; column <= screen_columns; ++column) {
    const Cell& cell = screen.at(row, column);
    // A blank keeps the colour it was written in, so a line of words is one run of colour.
    ShownCell& shown = out[column - 1];
    shown = inks_[cell.colour & 15u];
    if (cell.part == CellPart::whole && cell.marks == 0) {
      shown.ch = one_column(cell.ch);
      continue;
    }
    if (cell.part == CellPart::right) {
      shown.ch = shown_wide ? 0 : U' ';
      shown_wide = false;
      continue;
    }
    // A character the locale does not show two columns wide is a '?' and a blank.
    shown_wide = cell.part == CellPart::left && two_columns(cell.ch);
    shown.ch = shown_wide ? cell.ch : one_column(cell.ch);
    shown.wide = shown_wide;
    if (shown.ch == cell.ch) shown.marks = output_->marks_number(screen.marks(cell));
  }
}

void CursesTerminal::draw_game() {
  const Screen& screen = *model_;
  const bool whole_rows = layout_.left >= 0 && layout_.left + screen_columns <= output_->columns();
  std::array<ShownCell, screen_columns> row_cells;
  for (int row = 1; row <= layout_.rows; ++row) {
    const int line = layout_.top + row - 1;
    if (line < 0 || line >= output_->lines()) continue;
    shown_row(screen, row, row_cells.data());
    if (whole_rows) {
      std::copy(row_cells.begin(), row_cells.end(),
                picture_.begin() + line * output_->columns() + layout_.left);
    } else {
      for (int column = 1; column <= screen_columns; ++column) {
        const int at = layout_.left + column - 1;
        if (at >= 0 && at < output_->columns())
          picture_[static_cast<std::size_t>(line * output_->columns() + at)] =
              row_cells[static_cast<std::size_t>(column - 1)];
      }
    }
  }
  if (layout_.framed && screen.border() != 0) {
    const int top = layout_.top - 1;
    const int bottom = layout_.top + layout_.rows;
    const int left = layout_.left - 1;
    const int right = layout_.left + screen_columns;
    for (int column = left; column <= right; ++column) {
      put(top, column, U' ', screen.border(), true);
      put(bottom, column, U' ', screen.border(), true);
    }
    for (int line = top + 1; line < bottom; ++line) {
      put(line, left, U' ', screen.border(), true);
      put(line, right, U' ', screen.border(), true);
    }
  }
}

void CursesTerminal::draw_notice() {
  static constexpr std::array<std::string_view, 2> notice{
      "Please make the terminal at least 80x24.",
      "The game goes on when it is large enough.",
  };
  int lines = 0;
  int columns = 0;
  getmaxyx(stdscr, lines, columns);
  const int first = (lines - static_cast<int>(notice.size())) / 2;
  for (std::size_t i = 0; i < notice.size(); ++i) {
    const int line = first + static_cast<int>(i);
    if (line < 0 || line >= lines) continue;
    const std::string_view text = notice[i].substr(0, static_cast<std::size_t>(columns));
    const int start = (columns - static_cast<int>(text.size())) / 2;
    for (std::size_t k = 0; k < text.size(); ++k)
      put(line, start + static_cast<int>(k), static_cast<unsigned char>(text[k]),
          game_blank_colour, false);
  }
}

void CursesTerminal::resize() {
  winsize size{};
  if (ioctl(setup_.output_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  int lines = 0;
  int columns = 0;
  getmaxyx(stdscr, lines, columns);
  layout_ = fit_screen(lines, columns);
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

ShownCell CursesTerminal::shown(int line, int column) const {
  return output_->shown(line, column);
}

}  // namespace vorn::terminal
