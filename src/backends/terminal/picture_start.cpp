// Where a picture starts from: the terminal as it is, the text rows scrolled up, an erase
// from a row down, or a clear; and what the renderer knows of each line meanwhile.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "backends/terminal/output.h"
#include "backends/terminal/shown_cells.h"

namespace vorn::terminal {

namespace {

// What the sequences cost, about, in bytes: the estimates every start is weighed by.
constexpr std::size_t cell_cost = 1;    // a cell written where the last one ended
constexpr std::size_t move_cost = 6;    // a cursor move to where a run starts
constexpr std::size_t scroll_cost = 24;  // a scroll region set, the feeds, the region back
constexpr std::size_t reset_cost = 12;  // the reset and the black background after a clear
// An erase shows black for a moment: it is taken only where at most one in this many of
// the drawn cells below it would be drawn again the same.
constexpr std::size_t erase_kept_share = 16;

// The numbers of the marks that fit in a cell's key; a cell with a higher one takes a
// second step of the fingerprint.
constexpr std::uint16_t marks_in_key = 31;

// A drawn cell and its column as one number, every field in bits of its own.
std::uint64_t key_of(const ShownCell& cell, int column) {
  return static_cast<std::uint64_t>(std::min(cell.marks, marks_in_key)) << 59 |
         static_cast<std::uint64_t>(cell.wide ? 1u : 0u) << 58 |
         static_cast<std::uint64_t>(static_cast<std::uint32_t>(cell.colour)) << 34 |
         static_cast<std::uint64_t>(column & 0x1ff) << 25 |
         static_cast<std::uint64_t>(cell.ch) << 4 | (cell.dim ? 8u : 0u) |
         (cell.underline ? 4u : 0u) | (cell.bold ? 2u : 0u) | (cell.reverse ? 1u : 0u);
}

// Rows that differ in one drawn cell never share a fingerprint, each step being one to
// one, while the marks on them have low numbers (the first 30 sequences of marks shown);
// past them, sharing one is as likely as for rows that differ in many cells.
std::uint64_t mixed(std::uint64_t hash, const ShownCell& cell, int column) {
  constexpr std::uint64_t hash_prime = 0x100000001b3u;
  hash = (hash ^ key_of(cell, column)) * hash_prime;
  if (cell.marks >= marks_in_key) hash = (hash ^ cell.marks) * hash_prime;
  return hash;
}

std::uint64_t hash_of(const ShownCell* row, int columns) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (int column = 0; column < columns; ++column)
    if (!plain_blank(row[column])) hash = mixed(hash, row[column], column);
  return hash;
}

}  // namespace

// Which rows differ from the last picture; the summary of each row that does.
void ScreenOutput::survey(const std::vector<ShownCell>& wanted) {
  const auto width = static_cast<std::size_t>(columns_);
  for (int line = 0; line < lines_; ++line) {
    if (same_lines_[static_cast<std::size_t>(line)]) {
      state_of(line).row_changed = false;
      continue;
    }
    const ShownCell* row = wanted.data() + at(line, 0);
    ShownCell* before = last_.data() + at(line, 0);
    // Equal bytes are equal cells; unequal padding only costs a closer look.
    const bool same = std::memcmp(row, before, width * sizeof(ShownCell)) == 0;
    LineState& state = state_of(line);
    state.row_changed = !same;
    if (same) continue;
    std::copy(row, row + width, before);
    state.row = summary_of(row);
  }
}

ScreenOutput::RowSummary ScreenOutput::summary_of(const ShownCell* row) const {
  RowSummary summary;
  summary.first = columns_;
  bool run = false;
  for (int column = 0; column < columns_; ++column) {
    const ShownCell& cell = row[column];
    const bool drawn = !plain_blank(cell);
    if (drawn) {
      summary.first = std::min(summary.first, column);
      summary.end = column + 1;
      ++summary.shown;
      summary.cost += run ? cell_cost : cell_cost + move_cost;
    }
    run = drawn;
  }
  return summary;
}

std::uint64_t ScreenOutput::row_hash(int line) {
  Fingerprint& fingerprint = state_of(line).row.fingerprint;
  if (!fingerprint.known) fingerprint = {true, hash_of(last_.data() + at(line, 0), columns_)};
  return fingerprint.hash;
}

std::uint64_t ScreenOutput::shown_hash(int line) {
  Fingerprint& fingerprint = state_of(line).shown.fingerprint;
  if (!fingerprint.known) fingerprint = {true, hash_of(shadow_.data() + at(line, 0), columns_)};
  return fingerprint.hash;
}

ScreenOutput::Span ScreenOutput::spanning(int line, int from) const {
  const RowSummary& row = state_of(line).row;
  const Span& shown = state_of(from).shown.span;
  return {std::min(row.first, shown.first), std::max(row.end, shown.end)};
}

// About the bytes left to send for `line` if the terminal's line `from` had moved there (-1:
// a blank line scrolled in): a byte a cell that would still differ, a move for every run.
ScreenOutput::Cost ScreenOutput::differences(const std::vector<ShownCell>& wanted, int line,
                                             int from) {
  const RowSummary& row = state_of(line).row;
  if (from < 0) return {row.cost, 0};
  // Against a line of its own, the cells are looked at: a fingerprint would cost as much.
  if (from != line && !state_of(from).shown.unknown && shown_hash(from) == row_hash(line))
    return {0, row.shown};
  Cost cost;
  Cost tail;  // from the end of the row's text on, where one erase may do
  std::size_t stale = 0;
  bool run = false;
  const Span span = spanning(line, from);
  for (int column = span.first; column < span.end; ++column) {
    const ShownCell& want = wanted[at(line, column)];
    const std::size_t i = at(from, column);
    const bool differs = unknown_[i] || !looks_same(shadow_[i], want);
    Cost& part = column < row.end ? cost : tail;
    if (differs) {
      part.bytes += run ? cell_cost : cell_cost + move_cost;
      stale += column < row.end ? 0 : 1;
    } else if (!plain_blank(want)) {
      ++part.kept;
    }
    run = differs;
  }
  if (erases() && stale > controls_.el.size())
    tail.bytes = std::min(tail.bytes, move_cost + controls_.el.size());
  return cost += tail;
}

// The cheapest start: the terminal as it is, the text rows scrolled up, or a clear screen.
void ScreenOutput::choose_start(const std::vector<ShownCell>& wanted, ScrollRows scroll) {
  scroll.first = std::max(scroll.first, 0);
  scroll.last = std::min(scroll.last, lines_ - 1);
  Cost unmoved;
  Cost unmoved_scrolled;  // of that, the rows a scroll would move
  for (int line = 0; line < lines_; ++line) {
    LineState& state = state_of(line);
    // A line that shows its row exactly, asked for again, costs nothing.
    const Cost cost = !state.row_changed && state.clean ? Cost{0, state.row.shown}
                                                        : differences(wanted, line, line);
    state.cost = cost;
    unmoved += cost;
    if (line >= scroll.first && line <= scroll.last) unmoved_scrolled += cost;
  }
  std::size_t cheapest = unmoved.bytes;
  int best = 0;

  // Moved by as many lines as there are, nothing of the old lines is left to move.
  const int shift = scroll.moved;
  const bool whole = scroll.first == 0 && scroll.last == lines_ - 1;
  if (shift > 0 && shift <= scroll.last - scroll.first && !controls_.cup.empty() &&
      (whole || !controls_.csr.empty())) {
    std::size_t moved = unmoved.bytes - unmoved_scrolled.bytes + scroll_cost;
    for (int line = scroll.first; line <= scroll.last; ++line)
      moved += differences(wanted, line, line + shift <= scroll.last ? line + shift : -1).bytes;
    if (moved < cheapest) {
      cheapest = moved;
      best = shift;
    }
  }

  // Or an erase from the start of a line to the end of the screen (from the top: a clear),
  // and what is below drawn on black. An erase shows black for a moment, so only where next
  // to nothing of what it erases is drawn again the same.
  const bool black = controls_.erase_is_black || controls_.colours == 0;
  int erase_from = -1;
  Cost below;
  std::size_t shown_below = 0;
  std::size_t drawing_below = 0;
  for (int line = lines_ - 1; line >= 0 && black; --line) {
    const LineState& state = state_of(line);
    below += state.cost;
    shown_below += state.row.shown;
    drawing_below += state.row.cost;
    if (below.kept * erase_kept_share > shown_below) continue;
    const std::string& erase = line == 0 ? controls_.clear : controls_.ed;
    if (erase.empty()) continue;
    const std::size_t cost = unmoved.bytes - below.bytes + drawing_below + erase.size() +
                             (line == 0 ? reset_cost : move_cost);
    if (cost < cheapest) {
      cheapest = cost;
      erase_from = line;
    }
  }
  if (erase_from == 0) {
    clear_all();
  } else if (erase_from > 0) {
    erase_below(erase_from, wanted);
  } else if (best > 0) {
    scroll_up(scroll, best);
  }
}

void ScreenOutput::clear_all() {
  reset_pen();
  std::fill(shadow_.begin(), shadow_.end(), blank);
  const bool black = controls_.erase_is_black || controls_.colours == 0;
  const bool erased = black && !controls_.clear.empty();
  if (erased) {
    out_ += controls_.clear;
    pen_.line = 0;
    pen_.column = 0;
  } else {
    pen_.line = -1;
    pen_.column = -1;
  }
  std::fill(unknown_.begin(), unknown_.end(), !erased);
  for (LineState& state : states_) {
    state.shown = {.fingerprint = {}, .span = erased ? Span{} : Span{0, columns_}, .unknown = !erased};
    state.clean = erased && state.row.shown == 0;
  }
}

void ScreenOutput::erase_below(int line, const std::vector<ShownCell>& wanted) {
  move_to(line, 0, wanted);
  // The erased cells take the background set, which must be black.
  if (!pen_is_plain()) reset_pen();
  out_ += controls_.ed;
  for (int l = line; l < lines_; ++l) {
    LineState& state = state_of(l);
    for (int column = state.shown.span.first; column < state.shown.span.end; ++column) {
      shadow_[at(l, column)] = blank;
      unknown_[at(l, column)] = false;
    }
    state.shown = {.fingerprint = {}, .span = {}, .unknown = false};
    state.clean = state.row.shown == 0;
  }
}

void ScreenOutput::scroll_up(ScrollRows scroll, int rows) {
  const bool whole = scroll.first == 0 && scroll.last == lines_ - 1;
  // The lines that come in take the background set, which must be black.
  if (!pen_is_plain()) reset_pen();
  if (!whole) out_ += with(controls_.csr, scroll.first, scroll.last);
  out_ += with(controls_.cup, scroll.last, 0);
  std::string feeds;
  for (int i = 0; i < rows; ++i) feeds += controls_.ind.empty() ? "\n" : controls_.ind;
  const std::string at_once = rows > 1 ? with(controls_.indn, rows) : std::string();
  out_ += !at_once.empty() && at_once.size() < feeds.size() ? at_once : feeds;
  if (!whole) out_ += with(controls_.csr, 0, lines_ - 1);
  pen_.line = -1;
  pen_.column = -1;

  // The lines that come in are black where the erase is, unknown where it is not.
  const bool come_in_unknown = !controls_.erase_is_black && controls_.colours > 0;
  for (int line = scroll.first; line <= scroll.last; ++line) {
    const int from = line + rows;
    const bool moved = from <= scroll.last;
    LineState& state = state_of(line);
    const Span was = state.shown.span;
    const ShownLine coming =
        moved ? state_of(from).shown
              : ShownLine{.fingerprint = {}, .span = come_in_unknown ? Span{0, columns_} : Span{},
                          .unknown = come_in_unknown};
    // Outside both spans both lines hold known blanks already.
    for (int column = std::min(was.first, coming.span.first);
         column < std::max(was.end, coming.span.end); ++column) {
      const std::size_t i = at(line, column);
      shadow_[i] = moved ? shadow_[at(from, column)] : blank;
      unknown_[i] = moved ? bool(unknown_[at(from, column)]) : come_in_unknown;
    }
    state.shown = coming;
    state.clean = !moved && !come_in_unknown && state.row.shown == 0;
  }
}

// What the line shows now that it is drawn; outside `span` nothing changed, all blank.
void ScreenOutput::note_line(const std::vector<ShownCell>& wanted, int line, Span span) {
  bool unknown = false;
  bool clean = true;
  Span shown{columns_, 0};
  for (int column = span.first; column < span.end; ++column) {
    const std::size_t i = at(line, column);
    const ShownCell& cell = shadow_[i];
    if (!plain_blank(cell) || unknown_[i]) {
      shown.first = std::min(shown.first, column);
      shown.end = column + 1;
    }
    unknown = unknown || unknown_[i];
    clean = clean && !unknown_[i] && looks_same(cell, wanted[i]);
  }
  LineState& state = state_of(line);
  state.shown = {.fingerprint = {}, .span = shown.first < shown.end ? shown : Span{}, .unknown = unknown};
  state.clean = clean;
}

}  // namespace vorn::terminal
