#include "console/terminal/output.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cwchar>
#include <string_view>
#include <utility>

#include <curses.h>

#include "console/terminal/capabilities.h"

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

std::string with(const std::string& control, int a) {
  if (control.empty()) return {};
  return tiparm(control.c_str(), a);
}

std::string with(const std::string& control, int a, int b) {
  if (control.empty()) return {};
  return tiparm(control.c_str(), a, b);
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

Controls controls_of_terminal(ColourDepth depth) {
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
  const ColourControls colour =
      colour_controls(depth, controls.setaf, controls.setab, tigetnum("colors"));
  controls.setaf = colour.foreground;
  controls.setab = colour.background;
  controls.colours =
      controls.setaf.empty() || controls.setab.empty() ? 0 : colour_count(depth);
  controls.black = black_background(depth);
  controls.cursor_ink = terminal_colour(7, depth).colour;
  // Light themes draw the cursor black, as the game's background: it goes light grey.
  const std::string cursor = capability("Cs");
  controls.cursor_reset = capability("Cr");
  if (!cursor.empty() && !controls.cursor_reset.empty())
    controls.cursor_colour = tiparm(cursor.c_str(), "#AAAAAA");
  return controls;
}

ScreenOutput::ScreenOutput(Controls controls) : controls_(std::move(controls)) {}

void ScreenOutput::resize(int lines, int columns) {
  lines_ = std::max(lines, 0);
  columns_ = std::max(columns, 0);
  shadow_.assign(static_cast<std::size_t>(lines_ * columns_), blank);
  unknown_.assign(shadow_.size(), true);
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
  if (fresh_) {
    clear_all();
    fresh_ = false;
  } else {
    choose_start(wanted, scroll);
  }
  for (int line = 0; line < lines_; ++line) draw_line(wanted, line);

  if (cursor && cursor->line >= 0 && cursor->line < lines_ && cursor->column >= 0 &&
      cursor->column < columns_) {
    // Some terminals draw the cursor in the pen's colour: never the theme's own, maybe black.
    if (controls_.colours > 0 && (!pen_.known || pen_.reverse || pen_.colour < 0)) {
      if (!pen_.known || pen_.reverse) reset_pen();
      out_ += with(controls_.setaf, controls_.cursor_ink);
      pen_.colour = controls_.cursor_ink;
    }
    if (cursor_visible_ != 1) out_ += controls_.cnorm;
    cursor_visible_ = 1;
    if (!cursor_coloured_) out_ += controls_.cursor_colour;
    cursor_coloured_ = true;
    move_to(cursor->line, cursor->column, wanted);
  } else if (cursor_visible_ != 0) {
    out_ += controls_.civis;
    cursor_visible_ = 0;
  }
  return out_;
}

std::string ScreenOutput::leave() {
  std::string out = controls_.sgr0 + controls_.cnorm;
  if (cursor_coloured_) out += controls_.cursor_reset;
  if (lines_ > 0) out += with(controls_.cup, lines_ - 1, 0);
  pen_ = Pen{};
  cursor_visible_ = -1;
  cursor_coloured_ = false;
  return out;
}

std::string ScreenOutput::shell_lines(const std::vector<ShownCell>& cells, int width) {
  out_.clear();
  const int rows = width > 0 ? static_cast<int>(cells.size()) / width : 0;
  const bool erase = !controls_.el.empty() && controls_.erase_is_black;
  for (int row = 0; row < rows; ++row) {
    const auto first = cells.begin() + row * width;
    int end = width;
    while (end > 0 && plain_blank(first[end - 1])) --end;
    reset_pen();
    for (int column = 0; column < end; ++column) {
      ShownCell cell = first[column];
      cell.ch = one_column(cell.ch);
      set_pen(cell);
      append_char(out_, cell.ch);
    }
    if (pen_.reverse) reset_pen();
    if (controls_.colours > 0 && erase) {
      out_ += controls_.el;
    } else if (controls_.colours > 0) {
      out_.append(static_cast<std::size_t>(width - end), ' ');
    }
    out_ += controls_.sgr0;
    out_ += "\r\n";
  }
  pen_ = Pen{};
  return out_;
}

void ScreenOutput::reset_pen() {
  out_ += controls_.sgr0;
  // The terminal's own background may be light: black is set again after every reset.
  if (controls_.colours > 0) out_ += with(controls_.setab, controls_.black);
  pen_.colour = -1;
  pen_.bold = false;
  pen_.reverse = false;
  pen_.known = true;
}

void ScreenOutput::clear_all() {
  reset_pen();
  std::fill(shadow_.begin(), shadow_.end(), blank);
  const bool black = controls_.erase_is_black || controls_.colours == 0;
  if (black && !controls_.clear.empty()) {
    out_ += controls_.clear;
    std::fill(unknown_.begin(), unknown_.end(), false);
    pen_.line = 0;
    pen_.column = 0;
  } else {
    std::fill(unknown_.begin(), unknown_.end(), true);
    pen_.line = -1;
    pen_.column = -1;
  }
}

// About the bytes left to send if the rows of `rows` had moved up by `shift`: a byte a
// cell that would still differ, and a cursor move for every run of them.
std::size_t ScreenOutput::differences(const std::vector<ShownCell>& wanted, ScrollRows rows,
                                      int shift) const {
  constexpr std::size_t move = 6;
  std::size_t count = 0;
  for (int line = rows.first; line <= rows.last; ++line) {
    const int from = line + shift;
    bool run = false;
    for (int column = 0; column < columns_; ++column) {
      const ShownCell& want = wanted[at(line, column)];
      bool differs = false;
      if (from > rows.last) {
        differs = !plain_blank(want);
      } else {
        const std::size_t i = at(from, column);
        differs = unknown_[i] || !looks_same(shadow_[i], want);
      }
      if (differs) count += run ? 1 : 1 + move;
      run = differs;
    }
  }
  return count;
}

// The cheapest start: the terminal as it is, the text rows scrolled up, or a clear screen.
void ScreenOutput::choose_start(const std::vector<ShownCell>& wanted, ScrollRows scroll) {
  const ScrollRows all{0, lines_ - 1};
  const std::size_t unmoved = differences(wanted, all, 0);
  std::size_t cheapest = unmoved;
  int best = 0;

  scroll.first = std::max(scroll.first, 0);
  scroll.last = std::min(scroll.last, lines_ - 1);
  const bool whole = scroll.first == 0 && scroll.last == lines_ - 1;
  if (scroll.last > scroll.first && !controls_.cup.empty() &&
      (whole || !controls_.csr.empty())) {
    const std::size_t outside = unmoved - differences(wanted, scroll, 0);
    for (int shift = 1; shift <= scroll.last - scroll.first; ++shift) {
      // The scroll itself costs a few sequences.
      const std::size_t cost = outside + differences(wanted, scroll, shift) + 24;
      if (cost < cheapest) {
        cheapest = cost;
        best = shift;
      }
    }
  }
  const bool can_clear =
      !controls_.clear.empty() && (controls_.erase_is_black || controls_.colours == 0);
  if (can_clear && differences(wanted, all, lines_) + controls_.clear.size() + 12 < cheapest) {
    clear_all();
  } else if (best > 0) {
    scroll_up(scroll, best);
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
  }
}

void ScreenOutput::draw_line(const std::vector<ShownCell>& wanted, int line) {
  auto changed = [&](int column) {
    const std::size_t i = at(line, column);
    return unknown_[i] || !looks_same(shadow_[i], wanted[i]);
  };
  int end = columns_;  // wanted cells from here on are all plain blanks
  while (end > 0 && plain_blank(wanted[at(line, end - 1)])) --end;
  const bool erase = !controls_.el.empty() &&
                     (controls_.erase_is_black || controls_.colours == 0);

  for (int column = 0; column < columns_; ++column) {
    if (!changed(column)) continue;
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
        return;
      }
    }
    if (controls_.wraps_at_corner && line == lines_ - 1 && column == columns_ - 1) return;
    move_to(line, column, wanted);
    put(wanted[at(line, column)], line, column);
  }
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
