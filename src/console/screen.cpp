/*
 * Holds the 80 x 25 cells and edits them so that wide characters and combining marks stay whole.
 * put in the header writes plain characters itself and hands the rest to put_breaking, which
 * blanks orphaned halves first. A cell keeps just a number for its marks: one more than the index
 * of their sequence in marks_, which grows until clear() empties it. A cell with marks therefore
 * has to be read through its own screen or a copy of that screen.
 */
#include "console/screen.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "console/utf8.h"

namespace vorn {

static_assert(sizeof(Cell) == 8, "the renderer copies and compares cells by the screenful");

void Screen::out_of_range() { throw std::out_of_range("screen cell outside 80 x 25"); }

namespace {

// Copying a ready blank screen is a block copy; filling cell by cell is not.
const std::array<Cell, screen_rows * screen_columns>& blank_cells() {
  static const auto blank = [] {
    std::array<Cell, screen_rows * screen_columns> cells;
    cells.fill(Cell{});
    return cells;
  }();
  return blank;
}

}  // namespace

void Screen::clear() {
  cells_ = blank_cells();
  // The table may go because the blank cells just copied in refer to no marks; the border keeps
  // its colour.
  marks_.clear();
}

void Screen::scroll_text_rows() {
  // The ranges overlap, which std::copy allows here since the target starts before the source. Row
  // 25 lies past the end of both, and the marks' numbers travel with their cells.
  std::copy(cells_.begin() + screen_columns, cells_.begin() + text_rows * screen_columns,
            cells_.begin());
  std::copy_n(blank_cells().begin(), screen_columns, cells_.begin() + (text_rows - 1) * screen_columns);
}

// The other half of a wide character at the cell becomes a blank in its colour.
void Screen::break_wide(int row, int column) {
  const Cell& cell = at(row, column);
  if (cell.part == CellPart::left && column < screen_columns) {
    at(row, column + 1) = Cell{U' ', cell.colour};
  } else if (cell.part == CellPart::right && column > 1) {
    at(row, column - 1) = Cell{U' ', cell.colour};
  }
}

void Screen::put_breaking(int row, int column, char32_t ch, Colour colour, int width) {
  if (width == 2 && column < screen_columns) {
    // Both cells are broken before either is written, while their old parts can still be read. A
    // wide character put at column 2 over others at 1-2 and 3-4 leaves blanks at 1 and 4.
    break_wide(row, column);
    break_wide(row, column + 1);
    at(row, column) = Cell{ch, colour, CellPart::left};
    at(row, column + 1) = Cell{0, colour, CellPart::right};
  } else {
    break_wide(row, column);
    at(row, column) = Cell{ch, colour};
  }
}

std::uint16_t Screen::number_of(std::u32string_view marks) {
  const auto known = std::find(marks_.begin(), marks_.end(), marks);
  if (known != marks_.end()) return static_cast<std::uint16_t>(known - marks_.begin() + 1);
  // Numbers start at 1, as 0 means no marks, so 65535 sequences are the most a cell can name.
  if (marks_.size() >= std::numeric_limits<std::uint16_t>::max()) return 0;
  marks_.emplace_back(marks);
  return static_cast<std::uint16_t>(marks_.size());
}

bool Screen::add_mark(int row, int column, char32_t mark) {
  // Marks are kept in the left half.
  if (at(row, column).part == CellPart::right && column > 1) --column;
  Cell& cell = at(row, column);
  std::u32string joined(marks(cell));
  if (joined.size() >= most_marks) return false;
  joined.push_back(mark);
  const std::uint16_t number = number_of(joined);
  if (number == 0) return false;
  cell.marks = number;
  return true;
}

void Screen::remove_mark(int row, int column) {
  if (at(row, column).part == CellPart::right && column > 1) --column;
  Cell& cell = at(row, column);
  const std::u32string_view joined = marks(cell);
  if (joined.empty()) return;
  // add_mark stored the shorter sequence on its way to this one, so number_of finds it again.
  cell.marks = joined.size() == 1 ? 0 : number_of(joined.substr(0, joined.size() - 1));
}

std::u32string_view Screen::marks(const Cell& cell) const {
  if (cell.marks == 0 || cell.marks > marks_.size()) return {};
  return marks_[cell.marks - 1u];
}

std::string Screen::text_of(const Cell& cell) const {
  std::string text;
  if (cell.part == CellPart::right) return text;
  append_utf8(text, cell.ch);
  for (char32_t mark : marks(cell)) append_utf8(text, mark);
  return text;
}

std::string Screen::row_text(int row) const {
  std::string text;
  text.reserve(screen_columns);
  for (int column = 1; column <= screen_columns; ++column) {
    const Cell& cell = at(row, column);
    if (cell.part == CellPart::right) continue;
    append_utf8(text, cell.ch);
    if (cell.marks != 0)
      for (char32_t mark : marks(cell)) append_utf8(text, mark);
  }
  return text;
}

std::string Screen::row_colours(int row) const {
  static constexpr char digits[] = "0123456789abcdef";
  std::string colours;
  for (int column = 1; column <= screen_columns; ++column) {
    const Cell& cell = at(row, column);
    // A right half holds 0, not a blank, so a wide character gives two colour digits.
    colours += cell.ch == U' ' ? '.' : digits[palette_number(cell.colour)];
  }
  return colours;
}

bool Screen::operator==(const Screen& other) const {
  if (border_ != other.border_) return false;
  // Equal tables give the numbers the same meaning, so the cells can be compared directly.
  if (marks_ == other.marks_) return cells_ == other.cells_;
  // The same marks may have other numbers on the other screen.
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    const Cell& a = cells_[i];
    const Cell& b = other.cells_[i];
    if (a.ch != b.ch || a.colour != b.colour || a.part != b.part ||
        marks(a) != other.marks(b))
      return false;
  }
  return true;
}

}  // namespace vorn
