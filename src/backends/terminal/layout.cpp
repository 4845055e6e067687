/*
 * Centres the game area, framed only when both directions have two cells to spare.
 */
#include "backends/terminal/layout.h"

#include <algorithm>

#include "console/screen.h"

namespace vorn::terminal {

Layout fit_screen(int lines, int columns) {
  if (lines < least_lines || columns < least_columns) return {};
  Layout layout;
  layout.fits = true;
  layout.rows = std::min(lines, screen_rows);
  layout.framed = lines >= screen_rows + 2 && columns >= screen_columns + 2;
  const int frame = layout.framed ? 1 : 0;
  // For 30 lines, framed: (30 - 25 - 2) / 2 + 1 = 2.
  layout.top = (lines - layout.rows - 2 * frame) / 2 + frame;
  layout.left = (columns - screen_columns - 2 * frame) / 2 + frame;
  return layout;
}

}  // namespace vorn::terminal
