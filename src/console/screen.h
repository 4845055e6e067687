#pragma once
// The 80 x 25 screen model: the single truth of what the player sees.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "console/colour.h"

namespace vorn {

inline constexpr int screen_rows = 25;
inline constexpr int screen_columns = 80;
inline constexpr int text_rows = 24;  // written text and line ends scroll within rows 1..24
inline constexpr int most_marks = 4;  // combining marks a cell shows over its character

// What a cell holds of its character: most take one cell, a wide one two side by side.
enum class CellPart : std::uint8_t { whole, left, right };

// Eight bytes, compared as they are: the marks are a number the screen gives each sequence
// of marks it holds.
struct Cell {
  constexpr Cell(char32_t character = U' ', Colour cell_colour = Colour::light_grey,
                 CellPart cell_part = CellPart::whole)
      : ch(character), colour(cell_colour), part(cell_part) {}
  char32_t ch;  // 0 in the right half of a wide character
  Colour colour;
  CellPart part;
  std::uint16_t marks = 0;  // the combining marks drawn over ch; 0: none
  bool operator==(const Cell&) const = default;
};
static_assert(sizeof(Cell) == 8 && std::has_unique_object_representations_v<Cell>,
              "rows of cells are compared as bytes");

class Screen {
 public:
  Screen() { clear(); }

  // Rows and columns count from 1, as the game's texts do.
  Cell& at(int row, int column) { return cells_[index(row, column)]; }
  const Cell& at(int row, int column) const { return cells_[index(row, column)]; }

  void clear();
  void scroll_text_rows();  // rows 1..24 up one row; row 24 becomes blank, row 25 stays

  // A character `width` cells wide (1 or 2; 2 only left of column 80) at the cell. Half of
  // a wide character it covers becomes a blank: no wide character is ever cut in two.
  void put(int row, int column, char32_t ch, Colour colour, int width = 1) {
    Cell& cell = at(row, column);
    if (width == 1 && cell.part == CellPart::whole) {
      cell = Cell{ch, colour};  // nearly every character: nothing wide to break
    } else {
      put_breaking(row, column, ch, colour, width);
    }
  }
  // The mark joins the character at the cell (or the wide one whose right half it is).
  // False where the cell already shows most_marks of them: the mark is left out.
  bool add_mark(int row, int column, char32_t mark);
  // The last mark of the character at the cell comes off again.
  void remove_mark(int row, int column);

  // The cell's combining marks, in the order written.
  std::u32string_view marks(const Cell& cell) const;
  // Whether any cell may carry marks: some were added since the last clear.
  bool has_marks() const { return !marks_.empty(); }
  // The cell's character and its marks as UTF-8; nothing for a wide character's right half.
  std::string text_of(const Cell& cell) const;

  Colour border() const { return border_; }
  void set_border(Colour colour) { border_ = colour; }

  // The row's characters as UTF-8 with their marks, a wide one once for its two columns,
  // trailing blanks included.
  std::string row_text(int row) const;
  // One hex digit per cell giving its colour, '.' for a blank cell.
  std::string row_colours(int row) const;

  bool operator==(const Screen& other) const;

 private:
  // Inline: every cell the game writes and the terminal shows comes through here.
  static std::size_t index(int row, int column) {
    if (row < 1 || row > screen_rows || column < 1 || column > screen_columns) out_of_range();
    return static_cast<std::size_t>((row - 1) * screen_columns + (column - 1));
  }
  [[noreturn]] static void out_of_range();
  // The number of the sequence, a new one if needed; 0 when no more numbers are left.
  std::uint16_t number_of(std::u32string_view marks);
  void put_breaking(int row, int column, char32_t ch, Colour colour, int width);
  void break_wide(int row, int column);

  std::array<Cell, screen_rows * screen_columns> cells_{};
  // The sequences of marks on the screen since it was last cleared; cell.marks - 1 indexes it.
  std::vector<std::u32string> marks_;
  Colour border_ = Colour::black;
};

}  // namespace vorn
