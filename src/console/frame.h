#pragma once
// What a display is handed at each show: the screen, and what the console did to it since
// the last show, as the console knows it while it writes. No display guesses these from
// the cells: how far the text rows scrolled, a clear, which rows were written, which row
// ends came from the 80-column wrap, and what text means where only its colour would tell it.
#include <bitset>
#include <vector>

#include "console/meaning.h"
#include "console/screen.h"

namespace vorn {

struct Frame {
  Screen screen;

  // Since the last show; scrolls before a clear count for nothing, having left no row.
  int scrolled = 0;  // how often rows 1..24 moved up one row
  bool cleared = false;
  // Row r (bit r - 1) had cells written; the others hold what the last show was handed.
  // Every row, in a frame nobody has shown yet.
  std::bitset<screen_rows> written{(1ull << screen_rows) - 1};

  // Of the rows as they stand now: these move with the rows when they scroll.
  std::bitset<screen_rows> wrapped{};  // row r (bit r - 1): its text goes on in row r + 1
  std::vector<MeaningSpan> meanings{};  // no two overlap; in no particular order

  // Whether the row's end came from the wrap rather than from a line end.
  bool wraps(int row) const { return row >= 1 && row <= screen_rows && wrapped[row - 1]; }
  Meaning meaning_at(int row, int column) const;
  // The row's spans, left to right.
  std::vector<MeaningSpan> spans_of(int row) const;

  bool was_written(int row) const { return row >= 1 && row <= screen_rows && written[row - 1]; }

  // The console's bookkeeping as it writes.
  void wrote(int row) { written[static_cast<std::size_t>(row - 1)] = true; }  // row 1..25
  void clear();
  void scroll_text_rows();
  void set_wrapped(int row, bool wrapped_here);
  // The cells from `first` to `last` of the row now mean `meaning` (none: nothing).
  void set_meaning(int row, int first, int last, Meaning meaning) {
    if (meaning == Meaning::none && meanings.empty()) return;  // nearly every cell written
    set_meaning_slow(row, first, last, meaning);
  }
  // The show has handed the facts over: the next one tells what comes after.
  void shown() {
    scrolled = 0;
    cleared = false;
    written.reset();
  }

 private:
  void set_meaning_slow(int row, int first, int last, Meaning meaning);
};

}  // namespace vorn
