#pragma once
// The 80 x 25 screen model: the single truth of what the player sees.
#include <array>
#include <string>

namespace vorn {

inline constexpr int screen_rows = 25;
inline constexpr int screen_columns = 80;
inline constexpr int text_rows = 24;  // written text and line ends scroll within rows 1..24

struct Cell {
  char32_t ch = U' ';
  int colour = 7;
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  Screen() { clear(); }

  // Rows and columns count from 1, as the game's texts do.
  Cell& at(int row, int column) { return cells_[index(row, column)]; }
  const Cell& at(int row, int column) const { return cells_[index(row, column)]; }

  void clear();
  void scroll_text_rows();  // rows 1..24 up one row; row 24 becomes blank, row 25 stays

  int border() const { return border_; }
  void set_border(int colour) { border_ = colour; }

  // The row's 80 characters as UTF-8, trailing blanks included.
  std::string row_text(int row) const;
  // One hex digit per cell giving its colour, '.' for a blank cell.
  std::string row_colours(int row) const;

  bool operator==(const Screen&) const = default;

 private:
  // Inline: every cell the game writes and the terminal shows comes through here.
  static std::size_t index(int row, int column) {
    if (row < 1 || row > screen_rows || column < 1 || column > screen_columns) out_of_range();
    return static_cast<std::size_t>((row - 1) * screen_columns + (column - 1));
  }
  [[noreturn]] static void out_of_range();
  std::array<Cell, screen_rows * screen_columns> cells_{};
  int border_ = 0;
};

}  // namespace vorn
