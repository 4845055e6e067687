/*
 * Keeps the record of what was done to the screen in step with its cells. A clear or a scroll
 * changes the screen and the record together, so wrap marks and meaning spans stay with the text
 * they describe. New cells are first cut out of the old spans and then added, so no two spans
 * overlap: meaning_at can stop at its first hit, and spans_of can sort by first column alone.
 */
#include "console/frame.h"

#include <algorithm>

namespace vorn {

Meaning Frame::meaning_at(int row, int column) const {
  for (const MeaningSpan& span : meanings)
    if (span.row == row && column >= span.first && column <= span.last) return span.meaning;
  return Meaning::none;
}

std::vector<MeaningSpan> Frame::spans_of(int row) const {
  std::vector<MeaningSpan> spans;
  for (const MeaningSpan& span : meanings)
    if (span.row == row) spans.push_back(span);
  std::sort(spans.begin(), spans.end(),
            [](const MeaningSpan& a, const MeaningSpan& b) { return a.first < b.first; });
  return spans;
}

void Frame::clear() {
  screen.clear();
  scrolled = 0;
  cleared = true;
  written.set();
  wrapped.reset();
  meanings.clear();
}

void Frame::scroll_text_rows() {
  screen.scroll_text_rows();
  ++scrolled;
  for (int row = 1; row <= text_rows; ++row) wrote(row);  // each holds its lower neighbour's
  // Rows 2..24 take the places of 1..23; row 24 comes in blank, row 25 stays.
  const bool bottom = wrapped[screen_rows - 1];
  // The shift gives row r the mark of row r + 1. Row 25's mark lands on row 24, so it is wiped
  // there and put back on row 25.
  wrapped >>= 1;
  wrapped[text_rows - 1] = false;
  wrapped[screen_rows - 1] = bottom;
  // Row 1's spans must go before the others move, or they would end up on row 0.
  std::erase_if(meanings, [](const MeaningSpan& span) { return span.row == 1; });
  for (MeaningSpan& span : meanings)
    if (span.row <= text_rows) --span.row;
}

void Frame::set_wrapped(int row, bool wrapped_here) {
  if (row >= 1 && row <= screen_rows) wrapped[static_cast<std::size_t>(row - 1)] = wrapped_here;
}

void Frame::set_meaning_slow(int row, int first, int last, Meaning meaning) {
  // The cells leave whatever span they were in, which may split it in two.
  for (std::size_t i = 0; i < meanings.size();) {
    MeaningSpan& span = meanings[i];
    if (span.row != row || span.last < first || span.first > last) {
      ++i;
    } else if (span.first >= first && span.last <= last) {
      meanings.erase(meanings.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (span.first < first && span.last > last) {
      // A span 1 to 10 with cell 4 rewritten leaves 1 to 3 and 5 to 10. The left part is cut
      // before push_back, which may move the vector's storage and leave span dangling.
      MeaningSpan right = span;
      right.first = last + 1;
      span.last = first - 1;
      meanings.push_back(right);
      ++i;
    } else {
      if (span.first < first) {
        span.last = first - 1;
      } else {
        span.first = last + 1;
      }
      ++i;
    }
  }
  if (meaning == Meaning::none) return;
  // Text written on from a span goes on in it.
  for (MeaningSpan& span : meanings)
    if (span.row == row && span.meaning == meaning && span.last + 1 == first) {
      // After a span 1 to 3, cell 4 with the same meaning gives 1 to 4, so a run written piece by
      // piece stays one span.
      span.last = last;
      return;
    }
  meanings.push_back({.row = row, .first = first, .last = last, .meaning = meaning});
}

}  // namespace vorn
