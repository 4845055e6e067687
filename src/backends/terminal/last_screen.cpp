// The game's last screen, the closing credits, left on the shell's own screen.
#include <cstdio>
#include <string>
#include <vector>

#include "backends/terminal/curses_terminal.h"

namespace vorn::terminal {

// Rows down to the last one written, in their colours, as lines on the shell's screen.
void CursesTerminal::print_last_screen() {
  const Screen& screen = *model_;
  auto blank = [&](int row) {
    return screen.row_text(row).find_first_not_of(' ') == std::string::npos;
  };
  int last = text_rows;
  while (last > 0 && blank(last)) --last;

  std::vector<ShownCell> cells(static_cast<std::size_t>(last * screen_columns));
  for (int row = 1; row <= last; ++row)
    shown_row(screen, row, cells.data() + (row - 1) * screen_columns);
  const std::string out = output_->shell_lines(cells, screen_columns);
  std::fwrite(out.data(), 1, out.size(), out_);
  std::fflush(out_);
}

}  // namespace vorn::terminal
