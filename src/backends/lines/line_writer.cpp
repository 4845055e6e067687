#include "backends/lines/line_writer.h"

#include "backends/lines/cell_reading.h"

namespace vorn::lines {

namespace {

bool before(Place a, Place b) {
  return a.row < b.row || (a.row == b.row && a.column < b.column);
}

bool blank(const Cell& cell) { return cell.ch == U' '; }

// The place after `place` in reading order.
Place after(Place place) {
  if (place.column < screen_columns) return {place.row, place.column + 1};
  return {place.row + 1, 1};
}

}  // namespace

bool LineWriter::in_echo(int row, int column) const {
  return echo_start_ && !before({row, column}, *echo_start_);
}

void LineWriter::shift(int rows) {
  for (int k = 0; k < rows && k < text_rows; ++k) seen_.scroll_text_rows();
  mark_.row -= rows;
  if (mark_.row < 1) mark_ = {1, 1};
  if (line_.row > 0) line_.row -= rows;
  if (line_.row < 1 && line_.row != 0) line_.row = 0;  // its row has gone up and away
  if (echo_start_) echo_start_->row -= rows;
  echo_end_.row -= rows;
}

void LineWriter::page_break() {
  if (line_.open) out_ += '\n';
  // A screen cleared again before anything was told on it adds no second empty line.
  if (anything_ && page_told_) out_ += '\n';
  page_told_ = false;
  line_ = {};
  seen_ = Screen();
  mark_ = {1, 1};
  echo_start_.reset();
}

void LineWriter::pad_to(int column) {
  if (line_.printed < column - 1) {
    out_.append(static_cast<std::size_t>(column - 1 - line_.printed), ' ');
    line_.printed = column - 1;
    line_.open = true;
  }
}

// The output goes on to the line of `row`: line ends for the rows between, but none where
// the wrap ended a row and its text goes on in the next.
void LineWriter::go_to_row(const Frame& frame, int row) {
  if (line_.row == row) return;
  int ends = 0;
  if (line_.row == 0 || row < line_.row) {
    ends = line_.open ? 1 : 0;
  } else {
    ends = row - line_.row;
    for (int between = line_.row; between < row; ++between)
      if (frame.wraps(between) && (between > line_.row || line_.open)) --ends;
  }
  out_.append(static_cast<std::size_t>(ends), '\n');
  if (ends > 0) line_.open = false;
  line_.row = row;
  line_.printed = 0;
}

void LineWriter::put(const Frame& frame, int row, int column) {
  go_to_row(frame, row);
  if (frame.screen.at(row, column).ch == 0) {  // the right half of a wide character
    line_.printed = column;
    return;
  }
  pad_to(column);
  out_ += cell_reading(frame, row, column);  // with the marks drawn over it
  line_.printed = column;
  line_.open = true;
  anything_ = true;
  page_told_ = true;
}

// Text written above or before what was told already: each such row is a line of its own.
void LineWriter::rows_out_of_order(const Frame& frame) {
  const Screen& screen = frame.screen;
  for (int row = 1; row <= screen_rows; ++row) {
    bool changed = false;
    for (int column = 1; column <= screen_columns && !changed; ++column) {
      if (!before({row, column}, mark_) || in_echo(row, column)) break;
      const Cell& now = screen.at(row, column);
      changed = !blank(now) && now != seen_.at(row, column);
    }
    if (!changed) continue;
    if (line_.open) out_ += '\n';
    line_ = {};
    int last = screen_columns;
    while (last > 0 && blank(screen.at(row, last))) --last;
    for (int column = 1; column <= last; ++column)
      out_ += cell_reading(frame, row, column);  // nothing for a right half
    line_.open = true;
    anything_ = true;
    page_told_ = true;
  }
}

void LineWriter::text_from_mark(const Frame& frame, std::optional<Place> typing) {
  const Screen& screen = frame.screen;
  if (echo_start_) {  // the player is typing: his side shows it
    if (typing) echo_end_ = *typing;
    return;
  }
  Place end = mark_;  // just after the last cell to tell
  for (int row = text_rows; row >= mark_.row && end == mark_; --row)
    for (int column = screen_columns; column >= 1; --column)
      if (!blank(screen.at(row, column)) && !before({row, column}, mark_)) {
        end = after({row, column});
        break;
      }
  for (Place at = mark_; before(at, end); at = after(at))
    if (!blank(screen.at(at.row, at.column))) put(frame, at.row, at.column);
  mark_ = end;
  if (!typing) return;
  if (!before(*typing, mark_)) {
    // The question ends where the answer is typed, its last blank included.
    go_to_row(frame, typing->row);
    pad_to(typing->column);
    line_.open = true;
    mark_ = *typing;
  }
  echo_start_ = *typing;
  echo_end_ = *typing;
}

std::string LineWriter::next(const Frame& frame, std::optional<Place> typing) {
  out_.clear();
  if (frame.cleared) page_break();
  if (frame.scrolled > 0) shift(frame.scrolled);
  rows_out_of_order(frame);
  text_from_mark(frame, typing);
  seen_ = frame.screen;
  return out_;
}

void LineWriter::answered(bool line_ended) {
  if (echo_start_) {
    // The answer's last character stands just before where the typing got to; after it
    // the game goes on in the next row, which the player's Enter has started.
    int last_row = echo_end_.row;
    if (echo_end_ != *echo_start_ && echo_end_.column == 1) --last_row;
    mark_ = {last_row + 1, 1};
    line_ = {.row = last_row + 1};
    echo_start_.reset();
    return;
  }
  if (line_ended && line_.open) line_ = {.row = line_.row > 0 ? line_.row + 1 : 0};
}

std::string LineWriter::end_question_line() {
  if (!line_.open) return {};
  line_ = {.row = line_.row > 0 ? line_.row + 1 : 0};
  return "\n";
}

std::string LineWriter::finish() {
  out_.clear();
  if (line_.open) out_ += '\n';
  line_.open = false;
  return out_;
}

}  // namespace vorn::lines
