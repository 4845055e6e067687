#include "least_output.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "console/utf8.h"

namespace vorn::bench {

namespace {

constexpr std::size_t endless = std::numeric_limits<std::size_t>::max() / 4;

bool blank(const Cell& cell) { return cell.ch == U' '; }

// A blank is black whatever colour it was written in.
bool looks_the_same(const Cell& a, const Cell& b) { return (blank(a) && blank(b)) || a == b; }

}  // namespace

LeastOutput::LeastOutput(const ControlCosts& costs, terminal::Layout layout, int terminal_lines)
    : costs_(costs), layout_(layout), terminal_lines_(terminal_lines),
      shown_(static_cast<std::size_t>(layout.rows * screen_columns)) {
  if (!layout_.fits || layout_.framed || layout_.top != 0 || layout_.left != 0 ||
      layout_.rows != terminal_lines)
    throw std::invalid_argument("the least output is worked out for an unframed 80-column area");
}

std::size_t LeastOutput::cell_bytes(const Cell& cell, Pen& pen) const {
  std::string bytes;
  append_utf8(bytes, cell.ch);
  std::size_t cost = bytes.size();
  if (!blank(cell) && palette_number(cell.colour) != pen.colour) {
    cost += costs_.colour(cell.colour);
    pen.colour = palette_number(cell.colour);
  }
  return cost;
}

// From column `start` (from 0) to the end of the row: reach each changed run the cheaper
// way (a move, or writing over the unchanged cells before it), then write the run, or
// erase the rest of the row where it is blank from there on.
std::size_t LeastOutput::rest_of_line(const Grid& from, const Grid& to, int row, int start,
                                      Pen& pen) const {
  const auto at = [&](const Grid& grid, int column) -> const Cell& {
    return grid[static_cast<std::size_t>(row * screen_columns + column)];
  };
  int first = start;
  while (first < screen_columns && looks_the_same(at(from, first), at(to, first))) ++first;
  if (first == screen_columns) return 0;

  std::size_t reach = 0;
  Pen there = pen;
  if (pen.line != row || pen.column != first) {
    reach = costs_.move(pen.line, pen.column, row, first);
    if (pen.line == row && pen.column >= 0 && pen.column < first) {
      Pen over = pen;
      std::size_t rewrite = 0;
      for (int column = pen.column; column < first; ++column)
        rewrite += cell_bytes(at(to, column), over);
      if (rewrite < reach) {
        reach = rewrite;
        there = over;
      }
    }
    there.line = row;
    there.column = first;
  }

  std::size_t best = endless;
  Pen after;
  bool blank_tail = true;
  for (int column = first; column < screen_columns && blank_tail; ++column)
    blank_tail = blank(at(to, column));
  if (blank_tail) {
    best = costs_.erase_line();
    after = there;
  }

  Pen written = there;
  std::size_t cost = 0;
  int column = first;
  for (; column < screen_columns && !looks_the_same(at(from, column), at(to, column)); ++column)
    cost += cell_bytes(at(to, column), written);
  written.column = column;
  if (column == screen_columns) written.line = -1;  // at the margin: the next write moves
  cost += rest_of_line(from, to, row, column, written);
  if (cost < best) {
    best = cost;
    after = written;
  }
  pen = after;
  return reach + best;
}

std::size_t LeastOutput::changes(const Grid& from, const Grid& to, Pen& pen) const {
  const auto cell = [](const Grid& grid, int row, int column) -> const Cell& {
    return grid[static_cast<std::size_t>(row * screen_columns + column)];
  };
  std::size_t cost = 0;
  for (int row = 0; row < layout_.rows; ++row) {
    int first = 0;
    while (first < screen_columns && looks_the_same(cell(from, row, first), cell(to, row, first)))
      ++first;
    const auto rest = to.begin() + row * screen_columns + first;
    if (first < screen_columns && std::all_of(rest, to.end(), blank)) {
      // From here on the screen is to be blank: one erase may do for all of it.
      Pen writing = pen;
      std::size_t rows_left = 0;
      for (int next = row; next < layout_.rows; ++next)
        rows_left += rest_of_line(from, to, next, 0, writing);
      const std::size_t erase =
          costs_.move(pen.line, pen.column, row, first) + costs_.erase_below();
      if (erase < rows_left) {
        pen.line = row;
        pen.column = first;
        return cost + erase;
      }
      pen = writing;
      return cost + rows_left;
    }
    cost += rest_of_line(from, to, row, 0, pen);
  }
  return cost;
}

LeastOutput::Grid LeastOutput::scrolled(const Grid& grid, int last, int rows) const {
  Grid moved = grid;
  const auto width = static_cast<std::ptrdiff_t>(screen_columns);
  const auto end = moved.begin() + last * width;
  std::copy(moved.begin() + rows * width, end, moved.begin());
  std::fill(end - rows * width, end, Cell{});
  return moved;
}

std::size_t LeastOutput::show(const Shown& shown) {
  Grid target;
  target.reserve(shown_.size());
  for (int row = 1; row <= layout_.rows; ++row)
    for (int column = 1; column <= screen_columns; ++column)
      target.push_back(shown.screen.at(row, column));

  // The cheapest of: the changes alone, an erase of the screen from a row down and then
  // the changes, a scroll and then the changes, or a clear screen and everything that is
  // not blank.
  Pen best_pen{.line = 0, .column = 0, .colour = pen_.colour};
  std::size_t best = costs_.clear() + changes(Grid(shown_.size()), target, best_pen);
  if (!fresh_) {
    Pen pen = pen_;
    if (const std::size_t cost = changes(shown_, target, pen); cost < best) {
      best = cost;
      best_pen = pen;
    }
    // An erase from the start of a row to the end of the screen, then the changes.
    for (int row = 1; row < layout_.rows; ++row) {
      Grid erased = shown_;
      std::fill(erased.begin() + row * screen_columns, erased.end(), Cell{});
      Pen below{.line = row, .column = 0, .colour = pen_.colour};
      const std::size_t cost = costs_.move(pen_.line, pen_.column, row, 0) +
                               costs_.erase_below() + changes(erased, target, below);
      if (cost < best) {
        best = cost;
        best_pen = below;
      }
    }
    // The text rows scroll, or the whole terminal where that shows the same.
    std::vector<int> scrolling{text_rows};
    if (terminal_lines_ > text_rows) scrolling.push_back(terminal_lines_);
    for (const int last : scrolling) {
      for (int rows = 1; rows < last; ++rows) {
        Pen after_scroll{.line = -1, .column = -1, .colour = pen_.colour};
        const std::size_t cost =
            costs_.scroll(last - 1, rows, terminal_lines_, pen_.line, pen_.column) +
            changes(scrolled(shown_, last, rows), target, after_scroll);
        if (cost < best) {
          best = cost;
          best_pen = after_scroll;
        }
      }
    }
  }
  fresh_ = false;
  shown_ = std::move(target);
  pen_ = best_pen;

  const bool visible = shown.cursor_row >= 1 && shown.cursor_row <= layout_.rows;
  if (visible) {
    const int line = shown.cursor_row - 1;
    const int column = shown.cursor_column - 1;
    std::size_t reach = costs_.move(pen_.line, pen_.column, line, column);
    // Writing over the cells before it may be shorter, as it is for the cells between runs.
    if (pen_.line == line && pen_.column >= 0 && pen_.column < column) {
      Pen over = pen_;
      std::size_t rewrite = 0;
      for (int c = pen_.column; c < column; ++c)
        rewrite += cell_bytes(shown_[static_cast<std::size_t>(line * screen_columns + c)], over);
      if (rewrite < reach) {
        reach = rewrite;
        pen_.colour = over.colour;
      }
    }
    best += reach;
    pen_.line = line;
    pen_.column = column;
  }
  if (static_cast<int>(visible) != cursor_visible_) best += costs_.cursor_visibility();
  cursor_visible_ = visible;
  return best;
}

}  // namespace vorn::bench
