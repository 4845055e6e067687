/*
 * Draws whole pictures through curses: show writes each cell into the standard window with put,
 * and one refresh at the end sends the differences. The constructor opens the screen, starts
 * colour and fits the layout, in that order, and put relies on the depth and pairs chosen there.
 * Cursor calls only store a position, which the next show applies.
 */
#include <cstdio>
#include <stdexcept>

#include <curses.h>
#include <unistd.h>

#include "curses_anchor.h"

namespace vorn::bench {

namespace {

// The stream owns a duplicate, so closing it leaves the caller's descriptor open.
std::FILE* open_copy(int fd, const char* mode) {
  const int copy = dup(fd);
  return copy < 0 ? nullptr : fdopen(copy, mode);
}

}  // namespace

CursesAnchor::CursesAnchor(int input_fd, int output_fd, const char* type)
    : in_(open_copy(input_fd, "r")), out_(open_copy(output_fd, "w")) {
  // Both settings must precede newterm, which sizes the screen by them: from the terminal itself,
  // not from LINES and COLUMNS in the environment.
  use_env(FALSE);
  use_tioctl(TRUE);
  if (in_ != nullptr && out_ != nullptr) curses_ = newterm(type, out_, in_);
  if (curses_ == nullptr) throw std::runtime_error("curses cannot open the terminal");
  cbreak();
  noecho();
  nonl();
  start_colours();
  int lines = 0;
  int columns = 0;
  getmaxyx(stdscr, lines, columns);
  layout_ = terminal::fit_screen(lines, columns);
}

CursesAnchor::~CursesAnchor() {
  // endwin acts on the current screen, so this one is selected first. The streams close last
  // because curses still writes through them until then.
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

// COLORS means nothing until colour is started: curses counts the terminal's colours then.
void CursesAnchor::start_colours() {
  // Returning early leaves the depth at none, and put then draws without pairs.
  if (!has_colors() || start_color() != OK) return;
  const bool takes_rgb = tigetflag("RGB") > 0;
  // Tested from the richest down. Direct colour needs the RGB flag too; a terminal with 1 << 24
  // colours but no flag is treated as having 256.
  if (COLORS >= 1 << 24 && takes_rgb) {
    depth_ = terminal::ColourDepth::direct;
  } else if (COLORS >= 256) {
    depth_ = terminal::ColourDepth::cube;
  } else if (COLORS >= 16) {
    depth_ = terminal::ColourDepth::sixteen;
  } else if (COLORS >= 8) {
    depth_ = terminal::ColourDepth::eight;
  } else {
    return;
  }
  // A pair for each colour of the palette, on the black the game keeps behind everything.
  const int black = terminal::black_background(depth_);
  for (int palette = 0; palette < palette_size; ++palette) {
    const int shade = terminal::terminal_colour(colour_numbered(palette), depth_).colour;
    // Pair 0 is curses' own default, so palette colour n takes pair n + 1, as put expects. The
    // extended call takes colour values too large for a short.
    init_extended_pair(palette + 1, shade, black);
  }
}

void CursesAnchor::put(int line, int column, char32_t ch, Colour colour, bool reverse) {
  const wchar_t text[2] = {static_cast<wchar_t>(ch), L'\0'};
  attr_t attributes = reverse ? A_REVERSE : A_NORMAL;
  int pair = 0;
  if (depth_ != terminal::ColourDepth::none) {
    pair = palette_number(colour) + 1;
    if (terminal::terminal_colour(colour, depth_).bold) attributes |= A_BOLD;
  }
  cchar_t cell{};
  setcchar(&cell, text, attributes, 0, &pair);  // the pair goes in the extended argument
  mvwadd_wch(stdscr, line, column, &cell);
}

void CursesAnchor::show(const Frame& frame) {
  const Screen& screen = frame.screen;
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
  // The loops cover the game's rectangle widened by one cell on each side, and the inner test
  // skips the game itself. A reversed space shows its foreground as a solid block. A black border
  // needs no drawing after werase.
  if (layout_.framed && screen.border() != Colour::black)
    for (int line = layout_.top - 1; line <= layout_.top + layout_.rows; ++line)
      for (int column = layout_.left - 1; column <= layout_.left + screen_columns; ++column)
        if (!inside(line, column)) put(line, column, U' ', screen.border(), true);
  // Row 0, set by hide_cursor, fails this test, as does a row below those the layout shows.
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
      // Writing the blank moved the cursor on by one, so it is put back; at column 0 it stays
      // there.
      move(line, column > 0 ? column - 1 : 0);
    } else {
      addch(static_cast<chtype>(key));
    }
    refresh();
  }
}

}  // namespace vorn::bench
