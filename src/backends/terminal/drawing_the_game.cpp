// The game's screen model, or the notice that the terminal is too small, drawn into the
// terminal's picture and sent.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>

#include <curses.h>

#include "backends/posix/write_all.h"
#include "backends/terminal/curses_terminal.h"

namespace vorn::terminal {

namespace {

constexpr Colour game_blank_colour = Colour::light_grey;  // on black: what erased cells carry

}  // namespace

void CursesTerminal::place_cursor(int row, int column) {
  cursor_row_ = row;
  cursor_column_ = column;
  cursor_shown_ = true;
}

void CursesTerminal::show(const Frame& frame) {
  const Screen& screen = frame.screen;
  bool marks_changed = false;
  for (int row = 1; row <= screen_rows; ++row) {
    // A row the console did not write holds what the last show was handed.
    const RowChange change = !model_                   ? RowChange::cells
                             : !frame.was_written(row) ? RowChange::none
                                                       : row_change(*model_, screen, row);
    row_as_drawn_[static_cast<std::size_t>(row - 1)] = change == RowChange::none;
    marks_changed = marks_changed || change == RowChange::marks;
  }
  // The rows that changed are copied, unless marks came with them: the table of marks too.
  if (!model_ || marks_changed || model_->border() != screen.border()) {
    model_ = screen;
  } else {
    for (int row = 1; row <= screen_rows; ++row)
      if (!row_as_drawn_[static_cast<std::size_t>(row - 1)])
        std::copy_n(&screen.at(row, 1), screen_columns, &model_->at(row, 1));
  }
  // The game's own count of the rows it scrolled: the text rows on the terminal move as far.
  render(frame.scrolled);
}

CursesTerminal::RowChange CursesTerminal::row_change(const Screen& before, const Screen& now,
                                                     int row) {
  const Cell* was = &before.at(row, 1);
  const Cell* is = &now.at(row, 1);
  const bool differ = std::memcmp(was, is, screen_columns * sizeof(Cell)) != 0;
  if (!now.has_marks()) return differ ? RowChange::cells : RowChange::none;
  // Each screen numbers its marks itself: the same number may stand for other marks.
  bool marked = false;
  for (int column = 0; column < screen_columns; ++column) {
    if (is[column].marks == 0) continue;
    marked = true;
    if (now.marks(is[column]) != before.marks(was[column])) return RowChange::marks;
  }
  if (!marked) return differ ? RowChange::cells : RowChange::none;
  return differ ? RowChange::marks : RowChange::none;
}

int CursesTerminal::width(char32_t ch) const {
  const int columns = wcwidth(static_cast<wchar_t>(ch));
  return columns == 0 || columns == 2 ? columns : 1;  // one unknown to the locale shows as '?'
}

void CursesTerminal::render(int scrolled) {
  const int lines = output_->lines();
  const int columns = output_->columns();
  // The game's cells are written whole every time; anything else shown last starts over.
  const auto cells = static_cast<std::size_t>(lines * columns);
  const bool afresh = picture_.size() != cells || !only_game_last_;
  if (afresh) picture_.assign(cells, ShownCell{});
  only_game_last_ =
      layout_.fits && model_ && !(layout_.framed && model_->border() != Colour::black);
  std::optional<Cursor> cursor;
  ScrollRows scroll;
  if (!layout_.fits) {
    draw_notice();
  } else if (model_) {
    draw_game(afresh);
    if (cursor_shown_ && cursor_row_ >= 1 && cursor_row_ <= layout_.rows)
      cursor = Cursor{layout_.top + cursor_row_ - 1,
                      layout_.left + std::clamp(cursor_column_, 1, screen_columns) - 1};
    scroll = {.first = layout_.top,
              .last = layout_.top + std::min(layout_.rows, text_rows) - 1,
              .moved = scrolled};
  }
  // Rows the game did not change since the last picture are as the renderer last had them,
  // unless a frame was drawn around them now.
  const bool hinted = !afresh && only_game_last_;
  same_lines_.assign(static_cast<std::size_t>(lines), hinted);
  for (int row = 1; row <= layout_.rows && hinted; ++row) {
    const int line = layout_.top + row - 1;
    if (line >= 0 && line < lines && !row_as_drawn_[static_cast<std::size_t>(row - 1)])
      same_lines_[static_cast<std::size_t>(line)] = false;
  }
  send(output_->picture(picture_, scroll, cursor, same_lines_));
}

// Curses erases the rest of the line the cursor is on as it leaves: that is the bottom line,
// never the game's text.
void CursesTerminal::leave_screen() { send(output_->leave()); }

void CursesTerminal::send(const std::string& bytes) { posix::write_all(fileno(out_), bytes); }

void CursesTerminal::put(int line, int column, char32_t ch, Colour colour, bool reverse) {
  if (line < 0 || line >= output_->lines() || column < 0 || column >= output_->columns())
    return;
  picture_[static_cast<std::size_t>(line * output_->columns() + column)] =
      shown_cell(ch, colour, reverse);
}

ShownCell CursesTerminal::shown_cell(char32_t ch, Colour colour, bool reverse) const {
  ShownCell cell = inks_[palette_number(colour)];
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
    shown = inks_[palette_number(cell.colour)];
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

void CursesTerminal::draw_game(bool afresh) {
  const Screen& screen = *model_;
  const bool whole_rows = layout_.left >= 0 && layout_.left + screen_columns <= output_->columns();
  std::array<ShownCell, screen_columns> row_cells;
  for (int row = 1; row <= layout_.rows; ++row) {
    const int line = layout_.top + row - 1;
    if (line < 0 || line >= output_->lines()) continue;
    // The picture holds the row already, as the last one drew it: a key's echo is one row.
    if (!afresh && row_as_drawn_[static_cast<std::size_t>(row - 1)]) continue;
    if (whole_rows) {
      shown_row(screen, row, picture_.data() + line * output_->columns() + layout_.left);
    } else {
      shown_row(screen, row, row_cells.data());
      for (int column = 1; column <= screen_columns; ++column) {
        const int at = layout_.left + column - 1;
        if (at >= 0 && at < output_->columns())
          picture_[static_cast<std::size_t>(line * output_->columns() + at)] =
              row_cells[static_cast<std::size_t>(column - 1)];
      }
    }
  }
  if (layout_.framed && screen.border() != Colour::black) {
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

ShownCell CursesTerminal::shown(int line, int column) const {
  return output_->shown(line, column);
}

}  // namespace vorn::terminal
