#pragma once
// What the terminal's own control sequences cost in bytes, read from its description.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "backends/terminal/colour_map.h"

namespace vorn::bench {

class ControlCosts {
 public:
  // For the terminal that curses has just set up: its size and the colours it shows.
  ControlCosts(int lines, int columns, terminal::ColourDepth depth);

  // The cursor to a cell (lines and columns from 0), the cheapest way from where it is;
  // a line of -1 means from wherever it is.
  std::size_t move(int from_line, int from_column, int line, int column) const;
  std::size_t colour(Colour colour) const;  // the foreground for a game colour
  // Rows 0..bottom up by `rows` on a terminal of `lines` lines, the cursor starting at
  // (from_line, from_column) and left anywhere.
  std::size_t scroll(int bottom, int rows, int lines, int from_line, int from_column) const;
  std::size_t erase_line() const { return erase_line_; }
  std::size_t erase_below() const { return erase_below_; }
  std::size_t clear() const { return clear_; }
  std::size_t cursor_visibility() const { return cursor_visibility_; }
  // The sequence that sets the background black, as the back-end sends it.
  const std::string& black_background() const { return black_background_; }

 private:
  std::size_t repeated(const char* one, const char* many, int count) const;
  std::size_t vertical(int from_line, int line) const;
  std::size_t horizontal(int from_column, int column) const;
  std::size_t cup(int line, int column) const {
    return move_[static_cast<std::size_t>(line * columns_ + column)];
  }

  int lines_ = 0;
  int columns_ = 0;
  std::vector<std::size_t> move_;  // cup, by line, then column
  // By the count or the line or column: up, down, left, right; to a line, to a column.
  std::vector<std::size_t> up_, down_, left_, right_, to_line_, to_column_;
  std::size_t carriage_return_ = 0;
  std::array<std::size_t, palette_size> colour_{};
  std::size_t erase_line_ = 0;
  std::size_t erase_below_ = 0;
  std::size_t clear_ = 0;
  std::size_t cursor_visibility_ = 0;
  std::string black_background_;
};

// A capability of the terminal that curses has set up, with a parameter where it takes
// one; empty when the terminal has none.
std::string control_sequence(const char* name);
std::string control_sequence(const char* name, int parameter);

}  // namespace vorn::bench
