#include "backends/lines/line_writer.h"

#include "console/character_width.h"
#include "console/utf8.h"

namespace vorn::lines {

namespace {

bool before(Place a, Place b) {
  return a.row < b.row || (a.row == b.row && a.column < b.column);
}

bool blank(const Cell& cell) { return cell.ch == U' '; }

// What a cell says in the lines: a control character, which only a file can have put
// there (a name in the table), goes out as '?' and never as a command to the terminal.
std::string shown_text(const Screen& screen, const Cell& cell) {
  if (cell.part == CellPart::right) return {};
  std::string text;
  append_utf8(text, control_character(cell.ch) ? U'?' : cell.ch);
  for (char32_t mark : screen.marks(cell))
    if (!control_character(mark)) append_utf8(text, mark);
  return text;
}

// The place after `place` in reading order.
Place after(Place place) {
  if (place.column < screen_columns) return {place.row, place.column + 1};
  return {place.row + 1, 1};
}

}  // namespace

bool LineWriter::in_echo(int row, int column) const {
  return echo_start_ && !before({row, column}, *echo_start_);
}

// How many rows the screen has scrolled since the last one: the least count that keeps
// every cell told so far, but for the echo of an answer and a notice taken away from
// the row under way. -1: nothing told is left, as after a clear.
int LineWriter::alignment(const Screen& screen) const {
  bool told = false;
  for (int k = 0; k <= text_rows; ++k) {
    bool fits = true;
    bool kept = false;
    for (int row = k + 1; row <= text_rows && fits; ++row) {
      for (int column = 1; column <= screen_columns; ++column) {
        const Cell& old = seen_.at(row, column);
        if (blank(old) || in_echo(row, column)) continue;
        told = true;
        const Cell& now = screen.at(row - k, column);
        if (now == old) {
          kept = true;
        } else if (!(blank(now) && row == mark_.row && k == 0)) {
          fits = false;
          break;
        }
      }
    }
    if (fits) return kept || !told ? k : -1;
  }
  return -1;
}

void LineWriter::shift(int rows) {
  for (int k = 0; k < rows; ++k) seen_.scroll_text_rows();
  mark_.row -= rows;
  if (mark_.row < 1) mark_ = {1, 1};
  if (line_.row > 0) line_.row -= rows;
  if (line_.row < 1 && line_.row != 0) line_.row = 0;  // its row has gone up and away
  if (echo_start_) echo_start_->row -= rows;
  echo_end_.row -= rows;
}

void LineWriter::page_break() {
  if (line_.open) out_ += '\n';
  if (anything_) out_ += '\n';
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
// the row before was filled to its last column and goes on in this one.
void LineWriter::go_to_row(const Screen& screen, int row) {
  if (line_.row == row) return;
  int ends = 0;
  if (line_.row == 0 || row < line_.row) {
    ends = line_.open ? 1 : 0;
  } else {
    ends = row - line_.row;
    if (line_.open && !blank(screen.at(line_.row, screen_columns))) --ends;
  }
  out_.append(static_cast<std::size_t>(ends), '\n');
  if (ends > 0) line_.open = false;
  line_.row = row;
  line_.printed = 0;
}

void LineWriter::put(const Screen& screen, int row, int column) {
  go_to_row(screen, row);
  const Cell& cell = screen.at(row, column);
  if (cell.ch == 0) {  // the right half of a wide character, written with its left
    line_.printed = column;
    return;
  }
  pad_to(column);
  out_ += shown_text(screen, cell);  // with the marks drawn over it
  line_.printed = column;
  line_.open = true;
  anything_ = true;
}

// Text written above or before what was told already: each such row is a line of its own.
void LineWriter::rows_out_of_order(const Screen& screen) {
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
      out_ += shown_text(screen, screen.at(row, column));  // nothing for a right half
    line_.open = true;
    anything_ = true;
  }
}

void LineWriter::text_from_mark(const Screen& screen, std::optional<Place> typing) {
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
    if (!blank(screen.at(at.row, at.column))) put(screen, at.row, at.column);
  mark_ = end;
  if (!typing) return;
  if (!before(*typing, mark_)) {
    // The question ends where the answer is typed, its last blank included.
    go_to_row(screen, typing->row);
    pad_to(typing->column);
    line_.open = true;
    mark_ = *typing;
  }
  echo_start_ = *typing;
  echo_end_ = *typing;
}

std::string LineWriter::next(const Screen& screen, std::optional<Place> typing) {
  out_.clear();
  const int rows = alignment(screen);
  if (rows < 0) {
    page_break();
  } else if (rows > 0) {
    shift(rows);
  }
  rows_out_of_order(screen);
  text_from_mark(screen, typing);
  seen_ = screen;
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
