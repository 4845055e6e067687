#include "console/terminal/output.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <cwchar>
#include <string_view>
#include <utility>

#include <curses.h>

namespace vorn::terminal {

namespace {

constexpr ShownCell blank{};

// A blank that is not reversed looks the same in any foreground colour.
bool plain_blank(const ShownCell& cell) { return cell.ch == U' ' && !cell.reverse; }

bool looks_same(const ShownCell& a, const ShownCell& b) {
  if (plain_blank(a) && plain_blank(b)) return true;
  return a == b;
}

ShownCell as_kept(const ShownCell& cell) { return plain_blank(cell) ? blank : cell; }

constexpr std::size_t move_cost = 6;  // about the bytes of a cursor move

// A cell as one number, every field in its own bits.
std::uint64_t key_of(const ShownCell& cell) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(cell.colour)) << 32 |
         static_cast<std::uint64_t>(cell.ch) << 2 | (cell.bold ? 2u : 0u) |
         (cell.reverse ? 1u : 0u);
}

std::string with(const std::string& control, int a) {
  if (control.empty()) return {};
  return tiparm(control.c_str(), a);
}

std::string with(const std::string& control, int a, int b) {
  if (control.empty()) return {};
  return tiparm(control.c_str(), a, b);
}

std::string capability(const char* name) {
  const char* text = tigetstr(name);
  if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return {};
  return text;
}

// The character in the locale's encoding.
void append_char(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
    return;
  }
  std::array<char, MB_LEN_MAX> bytes{};
  std::mbstate_t state{};
  const std::size_t n = std::wcrtomb(bytes.data(), static_cast<wchar_t>(ch), &state);
  if (n == static_cast<std::size_t>(-1)) {
    out += '?';
  } else {
    out.append(bytes.data(), n);
  }
}

}  // namespace

char32_t one_column(char32_t ch) {
  if (ch >= U' ' && ch < 0x7f) return ch;
  return ch >= 0xa0 && wcwidth(static_cast<wchar_t>(ch)) == 1 ? ch : U'?';
}

Controls controls_of_terminal(int colours) {
  Controls controls;
  controls.cup = capability("cup");
  controls.setaf = capability("setaf");
  controls.setab = capability("setab");
  controls.sgr0 = capability("sgr0");
  controls.bold = capability("bold");
  controls.rev = capability("rev");
  controls.csr = capability("csr");
  controls.ind = capability("ind");
  controls.el = capability("el");
  controls.ed = capability("ed");
  controls.clear = capability("clear");
  controls.civis = capability("civis");
  controls.cnorm = capability("cnorm");
  controls.indn = capability("indn");
  controls.cr = capability("cr");
  controls.cud1 = capability("cud1");
  controls.cud = capability("cud");
  controls.cuf = capability("cuf");
  controls.erase_is_black = tigetflag("bce") > 0;
  controls.wraps_at_corner = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  controls.colours = controls.setaf.empty() || controls.setab.empty() ? 0 : colours;
  return controls;
}

ScreenOutput::ScreenOutput(Controls controls) : controls_(std::move(controls)) {}

void ScreenOutput::resize(int lines, int columns) {
  lines_ = std::max(lines, 0);
  columns_ = std::max(columns, 0);
  const auto cells = static_cast<std::size_t>(lines_ * columns_);
  const auto rows = static_cast<std::size_t>(lines_);
  shadow_.assign(cells, blank);
  unknown_.assign(cells, true);
  last_.assign(cells, blank);
  const RowSummary empty = summary_of(last_.data());
  rows_.assign(rows, empty);
  shown_hash_.assign(rows, empty.hash);
  line_unknown_.assign(rows, true);
  line_clean_.assign(rows, false);
  row_changed_.assign(rows, true);
  fresh_ = true;
}

const ShownCell& ScreenOutput::shown(int line, int column) const {
  if (line < 0 || line >= lines_ || column < 0 || column >= columns_) return blank;
  return shadow_[at(line, column)];
}

std::string ScreenOutput::picture(const std::vector<ShownCell>& wanted, ScrollRows scroll,
                                  std::optional<Cursor> cursor) {
  out_.clear();
  if (wanted.size() != shadow_.size()) return out_;
  survey(wanted);
  if (fresh_) {
    clear_all();
    fresh_ = false;
  } else {
    choose_start(wanted, scroll);
  }
  for (int line = 0; line < lines_; ++line) {
    const auto l = static_cast<std::size_t>(line);
    if (!row_changed_[l] && line_clean_[l]) continue;
    if (draw_line(wanted, line)) {
      note_line(wanted, line);
    } else {
      line_clean_[l] = true;  // every cell was known and looked right
    }
  }

  if (cursor && cursor->line >= 0 && cursor->line < lines_ && cursor->column >= 0 &&
      cursor->column < columns_) {
    if (cursor_visible_ != 1) out_ += controls_.cnorm;
    cursor_visible_ = 1;
    move_to(cursor->line, cursor->column, wanted);
  } else if (cursor_visible_ != 0) {
    out_ += controls_.civis;
    cursor_visible_ = 0;
  }
  return out_;
}

std::string ScreenOutput::leave() {
  std::string out = controls_.sgr0 + controls_.cnorm;
  if (lines_ > 0) out += with(controls_.cup, lines_ - 1, 0);
  pen_ = Pen{};
  cursor_visible_ = -1;
  return out;
}

void ScreenOutput::reset_pen() {
  out_ += controls_.sgr0;
  // The terminal's own background may be light: black is set again after every reset.
  if (controls_.colours > 0) out_ += with(controls_.setab, 0);
  pen_.colour = -1;
  pen_.bold = false;
  pen_.reverse = false;
  pen_.known = true;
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
  std::fill(shown_hash_.begin(), shown_hash_.end(), summary_of(shadow_.data()).hash);
  std::fill(line_unknown_.begin(), line_unknown_.end(), !erased);
  for (std::size_t l = 0; l < line_clean_.size(); ++l)
    line_clean_[l] = erased && rows_[l].shown == 0;
}

// Which rows differ from the last picture; the summary of each row that does.
void ScreenOutput::survey(const std::vector<ShownCell>& wanted) {
  const auto width = static_cast<std::size_t>(columns_);
  for (int line = 0; line < lines_; ++line) {
    const ShownCell* row = wanted.data() + at(line, 0);
    ShownCell* before = last_.data() + at(line, 0);
    // Equal bytes are equal cells; unequal padding only costs a closer look.
    const bool same = std::memcmp(row, before, width * sizeof(ShownCell)) == 0;
    row_changed_[static_cast<std::size_t>(line)] = !same;
    if (same) continue;
    std::copy(row, row + width, before);
    rows_[static_cast<std::size_t>(line)] = summary_of(row);
  }
}

ScreenOutput::RowSummary ScreenOutput::summary_of(const ShownCell* row) const {
  RowSummary summary;
  summary.hash = 0xcbf29ce484222325u;
  bool run = false;
  for (int column = 0; column < columns_; ++column) {
    const ShownCell& cell = row[column];
    const bool drawn = !plain_blank(cell);
    // Rows one cell apart never share a fingerprint: each step is one to one.
    summary.hash = (summary.hash ^ key_of(drawn ? cell : blank)) * 0x100000001b3u;
    if (drawn) {
      summary.end = column + 1;
      ++summary.shown;
      summary.cost += run ? 1 : 1 + move_cost;
    }
    run = drawn;
  }
  return summary;
}

// About the bytes left to send for `line` if the terminal's line `from` had moved there (-1:
// a blank line scrolled in): a byte a cell that would still differ, a move for every run.
ScreenOutput::Cost ScreenOutput::differences(const std::vector<ShownCell>& wanted, int line,
                                             int from) const {
  const RowSummary& row = rows_[static_cast<std::size_t>(line)];
  if (from < 0) return {row.cost, 0};
  const auto f = static_cast<std::size_t>(from);
  if (!line_unknown_[f] && shown_hash_[f] == row.hash) return {0, row.shown};
  Cost cost;
  Cost tail;  // from the end of the row's text on, where one erase may do
  std::size_t stale = 0;
  bool run = false;
  for (int column = 0; column < columns_; ++column) {
    const ShownCell& want = wanted[at(line, column)];
    const std::size_t i = at(from, column);
    const bool differs = unknown_[i] || !looks_same(shadow_[i], want);
    Cost& part = column < row.end ? cost : tail;
    if (differs) {
      part.bytes += run ? 1 : 1 + move_cost;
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

// How far the text rows most likely moved up: the shift under which the most drawn cells
// of the picture are already on the terminal, row for row; 0 for none.
int ScreenOutput::likely_shift(ScrollRows scroll) const {
  int best = 0;
  std::size_t most = 0;
  for (int shift = 1; shift <= scroll.last - scroll.first; ++shift) {
    std::size_t same = 0;
    for (int line = scroll.first; line + shift <= scroll.last; ++line) {
      const RowSummary& row = rows_[static_cast<std::size_t>(line)];
      const auto from = static_cast<std::size_t>(line + shift);
      if (!line_unknown_[from] && shown_hash_[from] == row.hash) same += row.shown;
    }
    if (same > most) {
      most = same;
      best = shift;
    }
  }
  return best;
}

// The cheapest start: the terminal as it is, the text rows scrolled up, or a clear screen.
void ScreenOutput::choose_start(const std::vector<ShownCell>& wanted, ScrollRows scroll) {
  scroll.first = std::max(scroll.first, 0);
  scroll.last = std::min(scroll.last, lines_ - 1);
  Cost unmoved;
  Cost unmoved_scrolled;  // of that, the rows a scroll would move
  line_costs_.resize(static_cast<std::size_t>(lines_));
  for (int line = 0; line < lines_; ++line) {
    const Cost cost = differences(wanted, line, line);
    line_costs_[static_cast<std::size_t>(line)] = cost;
    unmoved += cost;
    if (line >= scroll.first && line <= scroll.last) unmoved_scrolled += cost;
  }
  std::size_t cheapest = unmoved.bytes;
  int best = 0;

  const bool whole = scroll.first == 0 && scroll.last == lines_ - 1;
  if (scroll.last > scroll.first && !controls_.cup.empty() &&
      (whole || !controls_.csr.empty())) {
    if (const int shift = likely_shift(scroll); shift > 0) {
      // The scroll itself costs a few sequences.
      std::size_t moved = unmoved.bytes - unmoved_scrolled.bytes + 24;
      for (int line = scroll.first; line <= scroll.last; ++line)
        moved += differences(wanted, line, line + shift <= scroll.last ? line + shift : -1).bytes;
      if (moved < cheapest) {
        cheapest = moved;
        best = shift;
      }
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
    below += line_costs_[static_cast<std::size_t>(line)];
    shown_below += rows_[static_cast<std::size_t>(line)].shown;
    drawing_below += rows_[static_cast<std::size_t>(line)].cost;
    if (below.kept * 16 > shown_below) continue;
    const std::string& erase = line == 0 ? controls_.clear : controls_.ed;
    if (erase.empty()) continue;
    const std::size_t cost =
        unmoved.bytes - below.bytes + drawing_below + erase.size() + (line == 0 ? 12 : move_cost);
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

void ScreenOutput::erase_below(int line, const std::vector<ShownCell>& wanted) {
  move_to(line, 0, wanted);
  // The erased cells take the background set, which must be black.
  if (!pen_.known || pen_.reverse) reset_pen();
  out_ += controls_.ed;
  std::fill(shadow_.begin() + static_cast<std::ptrdiff_t>(at(line, 0)), shadow_.end(), blank);
  std::fill(unknown_.begin() + static_cast<std::ptrdiff_t>(at(line, 0)), unknown_.end(), false);
  const std::uint64_t empty = summary_of(shadow_.data() + at(line, 0)).hash;
  for (auto l = static_cast<std::size_t>(line); l < shown_hash_.size(); ++l) {
    shown_hash_[l] = empty;
    line_unknown_[l] = false;
    line_clean_[l] = rows_[l].shown == 0;
  }
}

void ScreenOutput::scroll_up(ScrollRows scroll, int rows) {
  const bool whole = scroll.first == 0 && scroll.last == lines_ - 1;
  // The lines that come in take the background set, which must be black.
  if (!pen_.known || pen_.reverse) reset_pen();
  if (!whole) out_ += with(controls_.csr, scroll.first, scroll.last);
  out_ += with(controls_.cup, scroll.last, 0);
  std::string feeds;
  for (int i = 0; i < rows; ++i) feeds += controls_.ind.empty() ? "\n" : controls_.ind;
  const std::string at_once = rows > 1 ? with(controls_.indn, rows) : std::string();
  out_ += !at_once.empty() && at_once.size() < feeds.size() ? at_once : feeds;
  if (!whole) out_ += with(controls_.csr, 0, lines_ - 1);
  pen_.line = -1;
  pen_.column = -1;

  for (int line = scroll.first; line <= scroll.last; ++line) {
    const int from = line + rows;
    for (int column = 0; column < columns_; ++column) {
      const std::size_t i = at(line, column);
      if (from <= scroll.last) {
        shadow_[i] = shadow_[at(from, column)];
        unknown_[i] = unknown_[at(from, column)];
      } else {
        shadow_[i] = blank;
        unknown_[i] = !controls_.erase_is_black && controls_.colours > 0;
      }
    }
    const auto l = static_cast<std::size_t>(line);
    const auto f = static_cast<std::size_t>(from);
    if (from <= scroll.last) {
      shown_hash_[l] = shown_hash_[f];
      line_unknown_[l] = line_unknown_[f];
    } else {
      shown_hash_[l] = summary_of(shadow_.data() + at(line, 0)).hash;
      line_unknown_[l] = !controls_.erase_is_black && controls_.colours > 0;
    }
    line_clean_[l] = from > scroll.last && !line_unknown_[l] && rows_[l].shown == 0;
  }
}

// What the line shows now that it is drawn.
void ScreenOutput::note_line(const std::vector<ShownCell>& wanted, int line) {
  bool unknown = false;
  bool clean = true;
  for (int column = 0; column < columns_; ++column) {
    const std::size_t i = at(line, column);
    unknown = unknown || unknown_[i];
    clean = clean && !unknown_[i] && looks_same(shadow_[i], wanted[i]);
  }
  const auto l = static_cast<std::size_t>(line);
  shown_hash_[l] = summary_of(shadow_.data() + at(line, 0)).hash;
  line_unknown_[l] = unknown;
  line_clean_[l] = clean;
}

bool ScreenOutput::draw_line(const std::vector<ShownCell>& wanted, int line) {
  auto changed = [&](int column) {
    const std::size_t i = at(line, column);
    return unknown_[i] || !looks_same(shadow_[i], wanted[i]);
  };
  int end = columns_;  // wanted cells from here on are all plain blanks
  while (end > 0 && plain_blank(wanted[at(line, end - 1)])) --end;
  const bool erase = erases();

  bool touched = false;
  for (int column = 0; column < columns_; ++column) {
    if (!changed(column)) continue;
    touched = true;
    if (erase && column >= end) {
      std::size_t stale = 0;
      for (int c = column; c < columns_; ++c) stale += changed(c) ? 1 : 0;
      if (stale > controls_.el.size()) {
        move_to(line, column, wanted);
        if (!pen_.known || pen_.reverse) reset_pen();
        out_ += controls_.el;
        for (int c = column; c < columns_; ++c) {
          shadow_[at(line, c)] = blank;
          unknown_[at(line, c)] = false;
        }
        return true;
      }
    }
    if (controls_.wraps_at_corner && line == lines_ - 1 && column == columns_ - 1) return true;
    move_to(line, column, wanted);
    put(wanted[at(line, column)], line, column);
  }
  return touched;
}

void ScreenOutput::move_to(int line, int column, const std::vector<ShownCell>& wanted) {
  if (pen_.line == line && pen_.column == column) return;
  std::string move = with(controls_.cup, line, column);
  if (pen_.line >= 0 && pen_.line < line && !controls_.cr.empty()) {
    // Back to the first column first: a line feed may also return the carriage.
    std::string down;
    for (int l = pen_.line; l < line; ++l) down += controls_.cud1;
    const std::string at_once = with(controls_.cud, line - pen_.line);
    if (down.empty() || (!at_once.empty() && at_once.size() < down.size())) down = at_once;
    std::string relative = controls_.cr + down;
    if (column > 0) relative += with(controls_.cuf, column);
    if (!down.empty() && (column == 0 || !controls_.cuf.empty()) &&
        relative.size() < move.size())
      move = std::move(relative);
  }
  if (pen_.line == line && pen_.column >= 0 && pen_.column < column) {
    std::string right = with(controls_.cuf, column - pen_.column);
    if (!right.empty() && right.size() < move.size()) move = std::move(right);
    // Rewriting the cells in between is cheaper still when they need no other pen.
    std::string rewrite;
    bool same_pen = pen_.known;
    for (int c = pen_.column; c < column && same_pen && rewrite.size() < move.size(); ++c) {
      const std::size_t i = at(line, c);
      const ShownCell& cell = shadow_[i];
      const bool fits = plain_blank(cell) ? !pen_.reverse
                                          : cell.colour == pen_.colour &&
                                                cell.bold == pen_.bold &&
                                                cell.reverse == pen_.reverse;
      same_pen = !unknown_[i] && looks_same(cell, wanted[i]) && fits;
      append_char(rewrite, cell.ch);
    }
    if (same_pen && rewrite.size() < move.size()) move = std::move(rewrite);
  }
  out_ += move;
  pen_.line = line;
  pen_.column = column;
}

void ScreenOutput::set_pen(const ShownCell& cell) {
  const bool plain = plain_blank(cell);
  // Bold and reverse end only with a reset of everything.
  if (!pen_.known || (pen_.bold && !cell.bold && !plain) || (pen_.reverse && !cell.reverse))
    reset_pen();
  if (plain) return;
  if (cell.bold && !pen_.bold) {
    out_ += controls_.bold;
    pen_.bold = true;
  }
  if (cell.reverse && !pen_.reverse) {
    out_ += controls_.rev;
    pen_.reverse = true;
  }
  if (controls_.colours > 0 && cell.colour != pen_.colour) {
    out_ += with(controls_.setaf, cell.colour);
    pen_.colour = cell.colour;
  }
}

void ScreenOutput::put(const ShownCell& wanted, int line, int column) {
  ShownCell cell = wanted;
  cell.ch = one_column(cell.ch);
  set_pen(cell);
  append_char(out_, cell.ch);
  const std::size_t i = at(line, column);
  shadow_[i] = as_kept(cell);
  unknown_[i] = false;
  ++pen_.column;
  // At the last column the cursor waits to wrap: where it is next is the terminal's choice.
  if (pen_.column >= columns_) {
    pen_.line = -1;
    pen_.column = -1;
  }
}

}  // namespace vorn::terminal
