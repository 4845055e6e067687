/*
 * Draws whole pictures through ncurses on a terminal given by descriptors. The constructor opens
 * the screen, sets up colour pairs and fixes the layout; show then rewrites the window in memory
 * and lets doupdate send the differences. place_cursor only stores a position, which takes effect
 * at the next show. echo_keys is a separate loop that types straight into the same window.
 */
#include <cstdio>
#include <stdexcept>

#include <curses.h>
#include <unistd.h>

#include "curses_anchor.h"

namespace vorn::bench {

namespace {

// The game's palette (blue second) on the terminal's numbering (red second).
constexpr int terminal_number[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

std::FILE* open_copy(int fd, const char* mode) {
  // fclose closes the descriptor under its stream, so each stream gets a duplicate and the
  // caller's own stays open.
  const int copy = dup(fd);
  return copy < 0 ? nullptr : fdopen(copy, mode);
}

}  // namespace

CursesAnchor::CursesAnchor(int input_fd, int output_fd, const char* type)
    : in_(open_copy(input_fd, "r")), out_(open_copy(output_fd, "w")) {
  // Both calls must precede newterm, which settles the screen size: it is then asked of the
  // terminal rather than taken from LINES and COLUMNS.
  use_env(FALSE);
  use_tioctl(TRUE);
  if (in_ != nullptr && out_ != nullptr) curses_ = newterm(type, out_, in_);
  if (curses_ == nullptr) throw std::runtime_error("curses cannot open the terminal");
  cbreak();
  noecho();
  nonl();
  if (has_colors() && COLORS >= 16) {
    start_color();
    colours_ = true;
    for (short n = 0; n < 16; ++n) init_pair(static_cast<short>(n + 1), n, COLOR_BLACK);
  }
  int lines = 0;
  int columns = 0;
  getmaxyx(stdscr, lines, columns);
  layout_ = terminal::fit_screen(lines, columns);
}

CursesAnchor::~CursesAnchor() {
  // endwin acts on the current screen, so this one is selected first. The streams close last
  // because endwin still writes to the terminal.
  set_term(curses_);
  endwin();
  delscreen(curses_);
  std::fclose(out_);
  std::fclose(in_);
}

void CursesAnchor::place_cursor(int row, int column) {
  cursor_row_ = row;
  cursor_column_ = column;
}

void CursesAnchor::put(int line, int column, char32_t ch, int palette_colour, bool reverse) {
  // Palette colour 1 is terminal colour 4, hence pair 5: pairs are shifted by one because curses
  // keeps pair 0 for the default colours.
  const int shade = terminal_number[palette_colour & 15];
  const wchar_t text[2] = {static_cast<wchar_t>(ch), L'\0'};
  cchar_t cell{};
  setcchar(&cell, text, reverse ? A_REVERSE : A_NORMAL,
           colours_ ? static_cast<short>(shade + 1) : 0, nullptr);
  mvwadd_wch(stdscr, line, column, &cell);
}

void CursesAnchor::show(const Screen& screen) {
  werase(stdscr);
  for (int row = 1; row <= layout_.rows; ++row)
    for (int column = 1; column <= screen_columns; ++column) {
      const Cell& cell = screen.at(row, column);
      put(layout_.top + row - 1, layout_.left + column - 1, cell.ch, cell.colour, false);
    }
  // The frame: the ring of cells just around the game, in the border colour.
  const auto inside = [&](int line, int column) {
    return line >= layout_.top && line < layout_.top + layout_.rows && column >= layout_.left &&
           column < layout_.left + screen_columns;
  };
  if (layout_.framed && screen.border() != 0)
    for (int line = layout_.top - 1; line <= layout_.top + layout_.rows; ++line)
      for (int column = layout_.left - 1; column <= layout_.left + screen_columns; ++column)
        if (!inside(line, column)) put(line, column, U' ', screen.border(), true);
  // The cursor is set after all cells, as each put moves it. Row 0, left by hide_cursor, fails
  // this test and hides it.
  if (cursor_row_ >= 1 && cursor_row_ <= layout_.rows) {
    wmove(stdscr, layout_.top + cursor_row_ - 1, layout_.left + cursor_column_ - 1);
    curs_set(1);
  } else {
    curs_set(0);
  }
  wnoutrefresh(stdscr);
  doupdate();
}

void CursesAnchor::echo_keys() {
  for (int key; (key = getch()) != ERR;) {
    if (key == 127 || key == 8 || key == KEY_BACKSPACE) {
      int line = 0;
      int column = 0;
      getyx(stdscr, line, column);
      if (column > 0) mvaddch(line, column - 1, ' ');
      // Writing the blank moved the cursor on again: from column 5 it goes into column 4 and ends
      // at 5, so it is put back to 4. At column 0 nothing is erased.
      move(line, column > 0 ? column - 1 : 0);
    } else {
      addch(static_cast<chtype>(key));
    }
    refresh();
  }
}

}  // namespace vorn::bench
