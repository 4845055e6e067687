/*
 * Turns a grid of wanted cells into the bytes that bring the terminal to it, and keeps a record of
 * what the terminal then shows. The size has to be set first, as a grid of another size yields no
 * bytes. A picture settles where the cursor is drawn, sends the lines that need it, and places the
 * terminal's cursor last. The pen and the cursor state carry over from one picture to the next,
 * until leaving sets them back to unknown.
 */
#include "backends/terminal/output.h"

#include <algorithm>
#include <utility>

#include "backends/terminal/shown_cells.h"

namespace vorn::terminal {

ScreenOutput::ScreenOutput(Controls controls) : controls_(std::move(controls)) {}

void ScreenOutput::resize(int lines, int columns) {
  lines_ = std::max(lines, 0);
  columns_ = std::max(columns, 0);
  const auto cells = static_cast<std::size_t>(lines_ * columns_);
  const auto rows = static_cast<std::size_t>(lines_);
  shadow_.assign(cells, blank);
  unknown_.assign(cells, true);
  last_.assign(cells, blank);
  // With no cells there is no first row to read, so the summary stays at its defaults.
  const RowSummary empty = cells > 0 ? summary_of(last_.data()) : RowSummary{};
  states_.assign(rows, LineState{.row = empty,
                                 .row_changed = true,
                                 .cost = {},
                                 .shown = {.fingerprint = {}, .span = {0, columns_}, .unknown = true},
                                 .clean = false});
  // One slot a cell for the remembered moves, so a new size starts them empty.
  cup_.assign(cells, std::nullopt);
  fresh_ = true;
}

const ShownCell& ScreenOutput::shown(int line, int column) const {
  if (line < 0 || line >= lines_ || column < 0 || column >= columns_) return blank;
  return shadow_[at(line, column)];
}

std::string ScreenOutput::picture(const std::vector<ShownCell>& wanted, ScrollRows scroll,
                                  std::optional<Cursor> cursor,
                                  const std::vector<bool>& same_lines) {
  out_.clear();
  if (wanted.size() != shadow_.size()) return out_;
  same_lines_ = same_lines;
  // Lines the caller did not speak for count as possibly changed.
  same_lines_.resize(static_cast<std::size_t>(lines_), false);
  if (cursor && (cursor->line < 0 || cursor->line >= lines_ || cursor->column < 0 ||
                 cursor->column >= columns_))
    cursor.reset();
  const bool drawn = cursor && draws_cursor();
  // On the right half of a wide character the cursor is drawn under the whole of it.
  std::optional<Cursor> marked = cursor;
  if (drawn && cursor->column > 0 && wanted[at(cursor->line, cursor->column)].ch == 0 &&
      wanted[at(cursor->line, cursor->column - 1)].wide)
    marked->column -= 1;
  // A cursor the renderer draws is in the cells of its line, where it was and where it is.
  if (drawn_cursor_ && drawn_cursor_->line < lines_)
    same_lines_[static_cast<std::size_t>(drawn_cursor_->line)] = false;
  if (drawn) same_lines_[static_cast<std::size_t>(marked->line)] = false;
  const std::vector<ShownCell>& picture = drawn ? with_drawn_cursor(wanted, *marked) : wanted;
  drawn_cursor_ = drawn ? marked : std::nullopt;
  draw(picture, scroll);
  if (drawn) {
    // Hidden, but where the player types, for whatever follows the terminal's cursor.
    if (cursor_visible_ != 0) out_ += controls_.civis;
    cursor_visible_ = 0;
    // Goes to the true column, even where the underline was moved left to the start of a wide
    // character.
    move_to(cursor->line, cursor->column, picture);
  } else if (cursor) {
    show_terminal_cursor(*cursor, picture);
  } else if (cursor_visible_ != 0) {
    // Sent for the unknown state (-1) too, so the first picture without a cursor hides it.
    out_ += controls_.civis;
    cursor_visible_ = 0;
  }
  return out_;
}

// Marks a copy, so the caller's picture stays as it was, and keeps the unmarked cell for leave()
// to put back.
const std::vector<ShownCell>& ScreenOutput::with_drawn_cursor(const std::vector<ShownCell>& wanted,
                                                              Cursor cursor) {
  marked_ = wanted;
  under_cursor_ = marked_[at(cursor.line, cursor.column)];
  // Both halves of a wide character under it, as one character.
  const bool wide = under_cursor_.wide && cursor.column + 1 < columns_;
  for (int column = cursor.column; column <= cursor.column + (wide ? 1 : 0); ++column) {
    ShownCell& cell = marked_[at(cursor.line, column)];
    cell.colour = controls_.cursor_ink;
    cell.bold = false;
    cell.dim = false;
    cell.reverse = false;
    cell.underline = true;
  }
  return marked_;
}

void ScreenOutput::draw(const std::vector<ShownCell>& wanted, ScrollRows scroll) {
  survey(wanted);
  if (fresh_) {
    clear_all();
    fresh_ = false;
  } else {
    choose_start(wanted, scroll);
  }
  for (int line = 0; line < lines_; ++line) {
    LineState& state = state_of(line);
    // An unchanged row is not enough to skip: the line must also be known to show it.
    if (!state.row_changed && state.clean) continue;
    // Measured before drawing, while it still takes in what the line held until now.
    const Span span = spanning(line, line);
    if (draw_line(wanted, line)) {
      note_line(wanted, line, span);
    } else {
      state.clean = true;  // every cell was known and looked right
    }
  }
}

void ScreenOutput::show_terminal_cursor(Cursor cursor, const std::vector<ShownCell>& wanted) {
  // Some terminals draw the cursor in the pen's colour: never the theme's own, maybe black.
  if (controls_.colours > 0 && (!pen_is_plain() || pen_.colour < 0)) {
    if (!pen_is_plain()) reset_pen();
    out_ += with(controls_.setaf, controls_.cursor_ink);
    pen_.colour = controls_.cursor_ink;
  }
  if (cursor_visible_ != 1) out_ += controls_.cnorm;
  cursor_visible_ = 1;
  // Sent once, then not again until leave() has reset it.
  if (!cursor_coloured_) out_ += controls_.cursor_colour;
  cursor_coloured_ = true;
  move_to(cursor.line, cursor.column, wanted);
}

std::string ScreenOutput::leave() {
  out_.clear();
  // The drawn cursor goes, so that no underlined cell stays behind on the shell's screen.
  if (drawn_cursor_ && !fresh_) {
    const std::size_t i = at(drawn_cursor_->line, drawn_cursor_->column);
    // Restored only where the cell is known to show the underline; otherwise the shadow proves
    // nothing about it.
    if (!unknown_[i] && shadow_[i].underline) {
      move_to(drawn_cursor_->line, drawn_cursor_->column, last_);
      put(under_cursor_, drawn_cursor_->line, drawn_cursor_->column);
    }
  }
  drawn_cursor_.reset();
  // The restored cell's bytes come first, ahead of the reset to plain attributes.
  std::string out = std::move(out_);
  out_.clear();
  out += controls_.sgr0 + controls_.cnorm;
  if (cursor_coloured_) out += controls_.cursor_reset;
  if (lines_ > 0) out += with(controls_.cup, lines_ - 1, 0);
  pen_ = Pen{};
  cursor_visible_ = -1;
  cursor_coloured_ = false;
  return out;
}

std::string ScreenOutput::shell_lines(const std::vector<ShownCell>& cells, int width) {
  out_.clear();
  // Only whole rows count: 170 cells at width 80 give 2 rows, and a width of 0 gives none.
  const int rows = width > 0 ? static_cast<int>(cells.size()) / width : 0;
  const bool erase = !controls_.el.empty() && controls_.erase_is_black;
  for (int row = 0; row < rows; ++row) {
    const auto first = cells.begin() + row * width;
    // Ends up just past the last cell that is not a plain blank: 7 for "Dr Vorn" alone in a row.
    int end = width;
    while (end > 0 && plain_blank(first[end - 1])) --end;
    reset_pen();
    for (int column = 0; column < end; ++column) {
      ShownCell cell = first[column];
      if (cell.ch == 0) continue;  // written with its left half
      // A wide character in the last column has no room for its right half, so it is replaced like
      // one that does not fit a single column.
      if (!cell.wide || column + 1 >= width) cell.ch = one_column(cell.ch);
      set_pen(cell);
      append_cell(out_, cell);
    }
    // The rest of the row takes on the pen's attributes, so reverse or underline must be off by
    // now.
    if (!pen_is_plain()) reset_pen();
    if (controls_.colours > 0 && erase) {
      out_ += controls_.el;
    } else if (controls_.colours > 0) {
      // Where an erase would not leave black, spaces fill the row: 73 of them after 7 written
      // columns at width 80.
      out_.append(static_cast<std::size_t>(width - end), ' ');
    }
    // Plain before the line end, so that a line scrolled in at the bottom does not take the black
    // background.
    out_ += controls_.sgr0;
    out_ += "\r\n";
  }
  // The reset above went out without the pen's record, so the pen is unknown again.
  pen_ = Pen{};
  return out_;
}

}  // namespace vorn::terminal
