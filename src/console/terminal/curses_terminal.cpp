#include "console/terminal/curses_terminal.h"

#include <array>
#include <cstdlib>
#include <cwchar>
#include <string_view>
#include <utility>

#include <curses.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "console/terminal/colour_map.h"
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

// Pair 0 is curses' normal pair, the terminal's own colours, which may be black on white:
// every cell is drawn in a pair of its own colour on black instead.
short pair_of(int terminal_colour) { return static_cast<short>(terminal_colour + 1); }

// A capability's text, or nothing when the terminal has none.
std::string_view capability(const char* name) {
  const char* text = tigetstr(name);
  if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return {};
  return text;
}

// A cell shows one character one column wide; anything else would push the row apart.
wchar_t shown_char(char32_t ch) {
  const auto wide = static_cast<wchar_t>(ch);
  return wcwidth(wide) == 1 ? wide : L'?';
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
  termios shell_modes{};
  tcgetattr(setup_.input_fd, &shell_modes);

  const char* type = setup_.type != nullptr ? setup_.type : std::getenv("TERM");
  if (type == nullptr || *type == '\0')
    throw TerminalError("TERM is not set, so the kind of terminal is unknown");

  in_ = open_copy(setup_.input_fd, "r");
  out_ = open_copy(setup_.output_fd, "w");
  if (in_ == nullptr || out_ == nullptr) {
    release();
    throw TerminalError("the terminal cannot be opened");
  }

  // The size comes from the terminal itself, also after a resize, never from LINES/COLUMNS.
  use_env(FALSE);
  use_tioctl(TRUE);
  curses_ = newterm(type, out_, in_);
  if (curses_ == nullptr) {
    release();
    throw TerminalError("the terminal type \"" + std::string(type) +
                        "\" is unknown here; set TERM to one this system knows, such as xterm");
  }
  if (capability("cup").empty()) {
    release();
    throw TerminalError("the terminal type \"" + std::string(type) +
                        "\" cannot place the cursor, which the game needs");
  }

  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  idlok(stdscr, TRUE);  // lets curses send a scroll of the text rows as one scroll
  scrollok(stdscr, FALSE);
  set_escdelay(setup_.escape_delay_ms);
  const char erase = erasechar();
  erase_ = erase > 0 ? static_cast<unsigned>(erase) : 0;  // ERR or unset: nothing extra

  if (has_colors()) {
    start_color();
    colours_ = COLORS >= 16 ? 16 : 8;
    for (int c = 0; c < colours_ && pair_of(c) < COLOR_PAIRS; ++c)
      init_pair(pair_of(c), static_cast<short>(c), COLOR_BLACK);
    // Erased cells are black whatever the terminal's own background is.
    bkgdset(' ' | COLOR_PAIR(pair_of(terminal_colour(game_blank_colour, colours_).colour)));
  }

  std::string reset;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) reset += capability(name);
  arm_crash_reset(setup_.output_fd, reset, setup_.input_fd, shell_modes);

  int lines = 0;
  int columns = 0;
  getmaxyx(stdscr, lines, columns);
  layout_ = fit_screen(lines, columns);
}

CursesTerminal::~CursesTerminal() { release(); }

void CursesTerminal::release() {
  disarm_crash_reset();
  if (curses_ != nullptr) {
    set_term(curses_);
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

// Rows down to the last one written, in their colours, as plain lines on the shell's screen.
void CursesTerminal::print_last_screen() {
  const Screen& screen = *model_;
  const std::string_view normal = capability("sgr0");
  const std::string_view foreground = capability("setaf");
  const std::string_view bold = capability("bold");
  auto blank = [&](int row) {
    return screen.row_text(row).find_first_not_of(' ') == std::string::npos;
  };
  int last = text_rows;
  while (last > 0 && blank(last)) --last;

  std::string out;
  for (int row = 1; row <= last; ++row) {
    int end = screen_columns;
    while (end > 0 && screen.at(row, end).ch == U' ') --end;
    int shown = -1;
    for (int column = 1; column <= end; ++column) {
      const Cell& cell = screen.at(row, column);
      if (cell.ch != U' ' && cell.colour != shown && colours_ > 0 && !foreground.empty()) {
        const TerminalColour shade = terminal_colour(cell.colour, colours_);
        out += normal;
        if (shade.bold) out += bold;
        out += tiparm(std::string(foreground).c_str(), shade.colour);
        shown = cell.colour;
      }
      out += encode_utf8(cell.ch);
    }
    out += normal;
    out += "\r\n";
  }
  std::fwrite(out.data(), 1, out.size(), out_);
  std::fflush(out_);
}

void CursesTerminal::place_cursor(int row, int column) {
  cursor_row_ = row;
  cursor_column_ = column;
}

void CursesTerminal::show(const Screen& screen) {
  model_ = screen;
  render();
}

void CursesTerminal::render() {
  werase(stdscr);
  if (!layout_.fits) {
    draw_notice();
  } else if (model_) {
    draw_game();
  }
  wnoutrefresh(stdscr);
  doupdate();
}

void CursesTerminal::put(int line, int column, char32_t ch, int palette_colour, bool reverse) {
  const TerminalColour shade = terminal_colour(palette_colour, colours_);
  attr_t attributes = shade.bold ? A_BOLD : A_NORMAL;
  if (reverse) attributes |= A_REVERSE;
  const short pair = colours_ > 0 ? pair_of(shade.colour) : 0;
  const std::array<wchar_t, 2> text{shown_char(ch), L'\0'};
  cchar_t cell{};
  setcchar(&cell, text.data(), attributes, pair, nullptr);
  mvwadd_wch(stdscr, line, column, &cell);
}

void CursesTerminal::draw_game() {
  const Screen& screen = *model_;
  for (int row = 1; row <= layout_.rows; ++row) {
    for (int column = 1; column <= screen_columns; ++column) {
      const Cell& cell = screen.at(row, column);
      // A blank keeps the colour it was written in, so a line of words is one run of colour.
      put(layout_.top + row - 1, layout_.left + column - 1, cell.ch, cell.colour, false);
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
  if (cursor_row_ >= 1 && cursor_row_ <= layout_.rows) {
    wmove(stdscr, layout_.top + cursor_row_ - 1, layout_.left + cursor_column_ - 1);
    curs_set(1);
  } else {
    curs_set(0);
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
  curs_set(0);
}

void CursesTerminal::resize() {
  winsize size{};
  if (ioctl(setup_.output_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  int lines = 0;
  int columns = 0;
  getmaxyx(stdscr, lines, columns);
  layout_ = fit_screen(lines, columns);
  clearok(curscr, TRUE);  // whatever happened meanwhile, paint it all afresh
  render();
}

void CursesTerminal::suspend() {
  endwin();  // the shell gets its own modes and screen back
  stop_process();
  take_resume();
  resize();
}

ShownCell CursesTerminal::shown(int line, int column) const {
  int cursor_line = 0;
  int cursor_column = 0;
  getyx(stdscr, cursor_line, cursor_column);
  cchar_t cell{};
  mvwin_wch(stdscr, line, column, &cell);
  wmove(stdscr, cursor_line, cursor_column);

  std::array<wchar_t, CCHARW_MAX + 1> text{};
  attr_t attributes = 0;
  short pair = 0;
  getcchar(&cell, text.data(), &attributes, &pair, nullptr);
  short foreground = 7;
  short background = 0;
  if (colours_ > 0) pair_content(pair, &foreground, &background);
  return ShownCell{static_cast<char32_t>(text[0]), foreground, (attributes & A_BOLD) != 0,
                   (attributes & A_REVERSE) != 0};
}

}  // namespace vorn::terminal
