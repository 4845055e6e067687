// Cells written with the pen: its attributes and colours set with the fewest changes, a
// line's changed cells drawn, and what the terminal shows then kept in the shadow.
#include <string>
#include <vector>

#include "backends/terminal/output.h"
#include "backends/terminal/shown_cells.h"

namespace vorn::terminal {

void ScreenOutput::reset_pen() {
  out_ += controls_.sgr0;
  // The terminal's own background may be light: black is set again after every reset.
  if (controls_.colours > 0) out_ += with(controls_.setab, controls_.black);
  pen_.colour = -1;
  pen_.bold = false;
  pen_.dim = false;
  pen_.reverse = false;
  pen_.underline = false;
  pen_.known = true;
}

bool ScreenOutput::draw_line(const std::vector<ShownCell>& wanted, int line) {
  auto changed = [&](int column) {
    const std::size_t i = at(line, column);
    return unknown_[i] || !looks_same(shadow_[i], wanted[i]);
  };
  // Outside both the text wanted and the text shown every cell is a blank on both.
  const Span span = spanning(line, line);
  const int end = state_of(line).row.end;  // plain blanks from here on
  const bool erase = erases();

  bool touched = false;
  for (int column = span.first; column < span.end; ++column) {
    if (!changed(column)) continue;
    touched = true;
    // A right half goes out with its left half.
    const int from = column > 0 && wanted[at(line, column)].ch == 0 &&
                             wanted[at(line, column - 1)].wide
                         ? column - 1
                         : column;
    if (erase && column >= end) {
      std::size_t stale = 0;
      for (int c = column; c < span.end; ++c) stale += changed(c) ? 1 : 0;
      if (stale > controls_.el.size()) {
        move_to(line, column, wanted);
        if (!pen_is_plain()) reset_pen();
        out_ += controls_.el;
        for (int c = column; c < span.end; ++c) {
          shadow_[at(line, c)] = blank;
          unknown_[at(line, c)] = false;
        }
        return true;
      }
    }
    const bool wide = wanted[at(line, from)].wide;
    if (controls_.wraps_at_corner && line == lines_ - 1 && from + (wide ? 1 : 0) >= columns_ - 1)
      return true;
    move_to(line, from, wanted);
    put(wanted[at(line, from)], line, from);
  }
  return touched;
}

void ScreenOutput::set_pen(const ShownCell& cell) {
  const bool plain = plain_blank(cell);
  // Bold, dim and reverse end only with a reset of everything; underline may end on its own.
  if (!pen_.known || (pen_.bold && !cell.bold && !plain) || (pen_.dim && !cell.dim && !plain) ||
      (pen_.reverse && !cell.reverse) ||
      (pen_.underline && !cell.underline && controls_.underline_off.empty()))
    reset_pen();
  if (pen_.underline && !cell.underline) {
    out_ += controls_.underline_off;
    pen_.underline = false;
  }
  if (plain) return;
  if (cell.bold && !pen_.bold) {
    out_ += controls_.bold;
    pen_.bold = true;
  }
  if (cell.dim && !pen_.dim) {
    out_ += controls_.dim;
    pen_.dim = true;
  }
  if (cell.reverse && !pen_.reverse) {
    out_ += controls_.rev;
    pen_.reverse = true;
  }
  if (cell.underline && !pen_.underline) {
    out_ += controls_.underline;
    pen_.underline = true;
  }
  if (controls_.colours > 0 && cell.colour != pen_.colour) {
    out_ += with(controls_.setaf, cell.colour);
    pen_.colour = cell.colour;
  }
}

void ScreenOutput::put(const ShownCell& wanted, int line, int column) {
  ShownCell cell = wanted;
  // A wide character needs the column after it; a right half alone shows as a blank.
  const bool wide = cell.wide && column + 1 < columns_;
  if (!wide) {
    cell.wide = false;
    cell.ch = cell.ch == 0 ? U' ' : one_column(cell.ch);
  }
  set_pen(cell);
  append_cell(out_, cell);
  cut_wide(line, column);
  if (wide) cut_wide(line, column + 1);
  const std::size_t i = at(line, column);
  shadow_[i] = as_kept(cell);
  unknown_[i] = false;
  if (wide) {
    ShownCell right = cell;
    right.ch = 0;
    right.wide = false;
    right.marks = 0;
    shadow_[i + 1] = right;
    unknown_[i + 1] = false;
    ++pen_.column;
  }
  ++pen_.column;
  // At the last column the cursor waits to wrap: where it is next is the terminal's choice.
  if (pen_.column >= columns_) {
    pen_.line = -1;
    pen_.column = -1;
  }
}

void ScreenOutput::cut_wide(int line, int column) {
  const ShownCell& cell = shadow_[at(line, column)];
  if (cell.wide && column + 1 < columns_) {
    unknown_[at(line, column + 1)] = true;
  } else if (cell.ch == 0 && column > 0) {
    unknown_[at(line, column - 1)] = true;
  }
}

}  // namespace vorn::terminal
