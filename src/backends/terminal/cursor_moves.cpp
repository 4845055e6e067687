// The cursor moved to where a cell is written, by the shortest way the terminal has.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backends/terminal/output.h"
#include "backends/terminal/shown_cells.h"

namespace vorn::terminal {

// The moves are worked out by the terminal's description once for each place and count.
const std::string& ScreenOutput::remembered(std::vector<std::optional<std::string>>& kept,
                                            int index, const std::string& control, int a,
                                            int b) {
  const auto i = static_cast<std::size_t>(index);
  if (i >= kept.size()) kept.resize(i + 1);
  std::optional<std::string>& move = kept[i];
  if (!move) move = b < 0 ? with(control, a) : with(control, a, b);
  return *move;
}

void ScreenOutput::move_to(int line, int column, const std::vector<ShownCell>& wanted) {
  if (pen_.line == line && pen_.column == column) return;
  std::string move = remembered(cup_, line * columns_ + column, controls_.cup, line, column);
  // Back over the cell just written, as after the drawn cursor.
  if (pen_.line == line && pen_.column == column + 1 && !controls_.cub1.empty() &&
      controls_.cub1.size() < move.size())
    move = controls_.cub1;
  if (pen_.line >= 0 && pen_.line < line && !controls_.cr.empty()) {
    // Back to the first column first: a line feed may also return the carriage.
    std::string down;
    for (int l = pen_.line; l < line; ++l) down += controls_.cud1;
    const int rows = line - pen_.line;
    const std::string& at_once = remembered(cud_, rows, controls_.cud, rows);
    if (down.empty() || (!at_once.empty() && at_once.size() < down.size())) down = at_once;
    std::string relative = controls_.cr + down;
    if (column > 0) relative += remembered(cuf_, column, controls_.cuf, column);
    if (!down.empty() && (column == 0 || !controls_.cuf.empty()) &&
        relative.size() < move.size())
      move = std::move(relative);
  }
  if (pen_.line == line && pen_.column >= 0 && pen_.column < column) {
    const int cells = column - pen_.column;
    const std::string& right = remembered(cuf_, cells, controls_.cuf, cells);
    if (!right.empty() && right.size() < move.size()) move = right;
    // Rewriting the cells in between is cheaper still when they need no other pen.
    std::string rewrite;
    bool same_pen = pen_.known;
    for (int c = pen_.column; c < column && same_pen && rewrite.size() < move.size(); ++c) {
      const std::size_t i = at(line, c);
      const ShownCell& cell = shadow_[i];
      const bool fits = plain_blank(cell) ? !pen_.reverse && !pen_.underline
                                          : cell.colour == pen_.colour &&
                                                cell.bold == pen_.bold &&
                                                cell.dim == pen_.dim &&
                                                cell.reverse == pen_.reverse &&
                                                cell.underline == pen_.underline;
      same_pen = !unknown_[i] && looks_same(cell, wanted[i]) && fits && plain_narrow(cell);
      append_char(rewrite, cell.ch);
    }
    if (same_pen && rewrite.size() < move.size()) move = std::move(rewrite);
  }
  out_ += move;
  pen_.line = line;
  pen_.column = column;
}

}  // namespace vorn::terminal
