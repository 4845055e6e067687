#include "console/screen.h"

#include <algorithm>
#include <stdexcept>

#include "console/utf8.h"

namespace vorn {

void Screen::out_of_range() { throw std::out_of_range("screen cell outside 80 x 25"); }

void Screen::clear() {
  // Copying a ready blank screen is a block copy; filling cell by cell is not.
  static const auto blank = [] {
    std::array<Cell, screen_rows * screen_columns> cells;
    cells.fill(Cell{});
    return cells;
  }();
  cells_ = blank;
}

void Screen::scroll_text_rows() {
  std::copy(cells_.begin() + screen_columns, cells_.begin() + text_rows * screen_columns,
            cells_.begin());
  std::fill(cells_.begin() + (text_rows - 1) * screen_columns,
            cells_.begin() + text_rows * screen_columns, Cell{});
}

std::string Screen::row_text(int row) const {
  std::string text;
  text.reserve(screen_columns);
  for (int column = 1; column <= screen_columns; ++column) append_utf8(text, at(row, column).ch);
  return text;
}

std::string Screen::row_colours(int row) const {
  static constexpr char digits[] = "0123456789abcdef";
  std::string colours;
  for (int column = 1; column <= screen_columns; ++column) {
    const Cell& cell = at(row, column);
    colours += cell.ch == U' ' ? '.' : digits[cell.colour & 15];
  }
  return colours;
}

}  // namespace vorn
