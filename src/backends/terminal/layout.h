#pragma once
// Where the 80 x 25 game area sits on a terminal of a given size.

namespace vorn::terminal {

inline constexpr int least_lines = 24;  // row 25 is never written, so 24 lines will do
inline constexpr int least_columns = 80;

struct Layout {
  bool fits = false;    // false: the terminal shows a notice instead of the game
  int top = 0;          // terminal line (from 0) of the game's row 1
  int left = 0;         // terminal column (from 0) of the game's column 1
  int rows = 0;         // game rows shown: 24 or 25
  bool framed = false;  // a one-cell frame in the border colour surrounds the area
  bool operator==(const Layout&) const = default;
};

Layout fit_screen(int lines, int columns);

}  // namespace vorn::terminal
