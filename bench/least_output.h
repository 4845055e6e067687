#pragma once
// The fewest bytes that take a terminal from one shown screen to the next: the cells that
// changed, one colour change per run of cells in one colour, a scroll of the text rows as
// one scroll sequence, and a cursor move wherever a run does not follow on. It is the yard
// the back-end's own output is measured against.
#include <cstddef>
#include <vector>

#include "console/screen.h"
#include "backends/terminal/layout.h"
#include "control_costs.h"

namespace vorn::bench {

// One show as the back-end got it.
struct Shown {
  Screen screen;
  int cursor_row = 1;
  int cursor_column = 1;
};

class LeastOutput {
 public:
  // The game area must fill the terminal without a frame, as at 80x24 and 80x25.
  LeastOutput(const ControlCosts& costs, terminal::Layout layout, int terminal_lines);

  // The least bytes for the next show; the terminal holds it afterwards.
  std::size_t show(const Shown& shown);

 private:
  using Grid = std::vector<Cell>;  // the game rows on the terminal, row by row
  struct Pen {
    int line = -1;  // -1: wherever, the next write needs a move
    int column = -1;
    int colour = -1;  // the palette number, -1: none set yet
  };

  std::size_t changes(const Grid& from, const Grid& to, Pen& pen) const;
  std::size_t rest_of_line(const Grid& from, const Grid& to, int row, int start, Pen& pen) const;
  std::size_t cell_bytes(const Cell& cell, Pen& pen) const;
  // The grid after rows 1..last have scrolled up by `rows`.
  Grid scrolled(const Grid& grid, int last, int rows) const;

  const ControlCosts& costs_;
  terminal::Layout layout_;
  int terminal_lines_;
  Grid shown_;
  bool fresh_ = true;  // nothing shown yet: the terminal holds whatever it held before
  Pen pen_;
  int cursor_visible_ = -1;
};

}  // namespace vorn::bench
