/*
 * Turns a wanted grid of cells into the bytes that take the terminal from what it shows now to
 * that grid. A call of picture() lays the drawn cursor over a copy if the terminal needs one, then
 * draw() clears or scrolls and hands the changed rows to draw_line(), which works through
 * move_to(), set_pen() and put(). These append to out_ and keep shadow_, unknown_ and pen_ in step
 * with the terminal, so the returned bytes must reach it complete and in order. resize() comes
 * before the first picture, and leave() gives the terminal back to the shell.
 */
#include "console/terminal/output.h"

#include "console/terminal/shown_cells.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cwchar>
#include <limits>
#include <string_view>
#include <utility>

#include <curses.h>

#include "console/terminal/capabilities.h"

namespace vorn::terminal {

// A control the terminal lacks gives no bytes, so callers can append the result without asking
// first.
std::string with(const std::string& control, int a) {
  if (control.empty()) return {};
  return tiparm(control.c_str(), a);
}

std::string with(const std::string& control, int a, int b) {
  if (control.empty()) return {};
  return tiparm(control.c_str(), a, b);
}

namespace {

// The character in the locale's encoding, or `otherwise` where it has none.
void append_char(std::string& out, char32_t ch, std::string_view otherwise = "?") {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
    return;
  }
  std::array<char, MB_LEN_MAX> bytes{};
  // A new state for each character: no conversion depends on the one before, even after a failure.
  std::mbstate_t state{};
  const std::size_t n = std::wcrtomb(bytes.data(), static_cast<wchar_t>(ch), &state);
  if (n == static_cast<std::size_t>(-1)) {
    out += otherwise;
  } else {
    out.append(bytes.data(), n);
  }
}

}  // namespace

// Needs the locale set, since wcwidth follows it. ASCII must be dealt with before the call: 'a' is
// below 0xa0 and would come back as '?'.
char32_t one_column_beyond_ascii(char32_t ch) {
  return ch >= 0xa0 && wcwidth(static_cast<wchar_t>(ch)) == 1 ? ch : U'?';
}

bool two_columns(char32_t ch) { return ch >= 0x80 && wcwidth(static_cast<wchar_t>(ch)) == 2; }

// Equal marks get equal numbers, so cells can be compared by number alone. Numbers start at 1, as
// 0 means no marks: the first set stored is marks_[0] and gets 1. Once 65535 sets are held a new
// one gets 0, and its character is shown bare.
std::uint16_t ScreenOutput::marks_number(std::u32string_view marks) {
  if (marks.empty()) return 0;
  const auto known = std::find(marks_.begin(), marks_.end(), marks);
  if (known != marks_.end()) return static_cast<std::uint16_t>(known - marks_.begin() + 1);
  if (marks_.size() >= std::numeric_limits<std::uint16_t>::max()) return 0;
  marks_.emplace_back(marks);
  return static_cast<std::uint16_t>(marks_.size());
}

std::u32string_view ScreenOutput::marks(std::uint16_t number) const {
  if (number == 0 || number > marks_.size()) return {};
  return marks_[number - 1u];
}

// A mark the locale cannot write is left out rather than shown as a character of its own.
void ScreenOutput::append_cell(std::string& out, const ShownCell& cell) const {
  append_char(out, cell.ch);
  if (cell.marks != 0)
    for (char32_t mark : marks(cell.marks)) append_char(out, mark, "");
}

// The terminal's description must already be loaded, by curses or setupterm, before this asks for
// its entries.
Controls controls_of_terminal(ColourDepth depth) {
  Controls controls;
  controls.cup = capability("cup");
  controls.setaf = capability("setaf");
  controls.setab = capability("setab");
  controls.sgr0 = capability("sgr0");
  controls.bold = capability("bold");
  controls.dim = capability("dim");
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
  controls.cub1 = capability("cub1");
  controls.erase_is_black = tigetflag("bce") > 0;
  // Such a terminal wraps as soon as its last column is written, and on the bottom line that
  // scrolls the whole screen. draw_line() leaves that corner alone when this is set.
  controls.wraps_at_corner = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  const ColourControls colour =
      colour_controls(depth, controls.setaf, controls.setab, tigetnum("colors"));
  controls.setaf = colour.foreground;
  controls.setab = colour.background;
  // Colour needs both controls. With one missing the count is 0, and no colour sequence is sent by
  // the pen.
  controls.colours =
      controls.setaf.empty() || controls.setab.empty() ? 0 : colour_count(depth);
  controls.black = black_background(depth);
  controls.cursor_ink = terminal_colour(7, depth).colour;
  // Light themes draw the cursor black, as the game's background: it goes light grey.
  const std::string cursor = capability("Cs");
  controls.cursor_reset = capability("Cr");
  // The cursor's colour is changed only where leave() will be able to put it back.
  if (!cursor.empty() && !controls.cursor_reset.empty())
    controls.cursor_colour = tiparm(cursor.c_str(), "#AAAAAA");
  controls.underline = capability("smul");
  controls.underline_off = capability("rmul");
  return controls;
}

ScreenOutput::ScreenOutput(Controls controls) : controls_(std::move(controls)) {}

// Forgets what the terminal shows: each cell becomes unknown, and fresh_ makes the next picture
// start from clear_all() instead of a scroll. Negative sizes count as 0.
void ScreenOutput::resize(int lines, int columns) {
  lines_ = std::max(lines, 0);
  columns_ = std::max(columns, 0);
  const auto cells = static_cast<std::size_t>(lines_ * columns_);
  const auto rows = static_cast<std::size_t>(lines_);
  shadow_.assign(cells, blank);
  unknown_.assign(cells, true);
  last_.assign(cells, blank);
  const RowSummary empty = cells > 0 ? summary_of(last_.data()) : RowSummary{};
  states_.assign(rows, LineState{.row = empty,
                                 .row_changed = true,
                                 .cost = {},
                                 .shown = {.hash = empty.hash, .span = {0, columns_}, .unknown = true},
                                 .clean = false});
  cup_.assign(cells, std::nullopt);
  fresh_ = true;
}

const ShownCell& ScreenOutput::shown(int line, int column) const {
  if (line < 0 || line >= lines_ || column < 0 || column >= columns_) return blank;
  return shadow_[at(line, column)];
}

std::string ScreenOutput::picture(const std::vector<ShownCell>& wanted, ScrollRows scroll,
                                  std::optional<Cursor> cursor) {
  out_.clear();
  // A grid of another size cannot be indexed by the current lines and columns: nothing is sent and
  // the state stays as it was.
  if (wanted.size() != shadow_.size()) return out_;
  if (cursor && (cursor->line < 0 || cursor->line >= lines_ || cursor->column < 0 ||
                 cursor->column >= columns_))
    cursor.reset();
  const bool drawn = cursor && draws_cursor();
  // On the right half of a wide character the cursor is drawn under the whole of it.
  std::optional<Cursor> marked = cursor;
  // With a wide character in columns 10 and 11 and the cursor at 11, the mark starts at 10. The
  // terminal's own cursor is still moved to 11 below.
  if (drawn && cursor->column > 0 && wanted[at(cursor->line, cursor->column)].ch == 0 &&
      wanted[at(cursor->line, cursor->column - 1)].wide)
    marked->column -= 1;
  const std::vector<ShownCell>& picture = drawn ? with_drawn_cursor(wanted, *marked) : wanted;
  drawn_cursor_ = drawn ? marked : std::nullopt;
  draw(picture, scroll);
  if (drawn) {
    // Hidden, but where the player types, for whatever follows the terminal's cursor.
    if (cursor_visible_ != 0) out_ += controls_.civis;
    cursor_visible_ = 0;
    move_to(cursor->line, cursor->column, picture);
  } else if (cursor) {
    show_terminal_cursor(*cursor, picture);
  } else if (cursor_visible_ != 0) {
    // After leave() the state is -1, neither hidden nor shown, so the control goes out then too.
    out_ += controls_.civis;
    cursor_visible_ = 0;
  }
  return out_;
}

// The cursor becomes part of the picture, so when it moves on, its old cell differs from shadow_
// and is redrawn like any other change. The result refers to marked_ and lasts until the next
// call; under_cursor_ keeps the original cell for leave().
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
    // A row is skipped when its content is as before and an earlier pass found nothing left to
    // send. An unchanged row that is not clean still has to be looked at, since a scroll may have
    // put other text under it.
    if (!state.row_changed && state.clean) continue;
    // Taken before draw_line() changes shadow_, so note_line() gets the extent from before the
    // writing.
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
  if (!cursor_coloured_) out_ += controls_.cursor_colour;
  cursor_coloured_ = true;
  move_to(cursor.line, cursor.column, wanted);
}

std::string ScreenOutput::leave() {
  out_.clear();
  // The drawn cursor goes, so that no underlined cell stays behind on the shell's screen.
  if (drawn_cursor_ && !fresh_) {
    const std::size_t i = at(drawn_cursor_->line, drawn_cursor_->column);
    // If the cell is unknown or no longer underlined, the mark is not known to be there and
    // nothing needs restoring.
    if (!unknown_[i] && shadow_[i].underline) {
      move_to(drawn_cursor_->line, drawn_cursor_->column, last_);
      put(under_cursor_, drawn_cursor_->line, drawn_cursor_->column);
    }
  }
  drawn_cursor_.reset();
  std::string out = std::move(out_);
  out_.clear();
  out += controls_.sgr0 + controls_.cnorm;
  if (cursor_coloured_) out += controls_.cursor_reset;
  if (lines_ > 0) out += with(controls_.cup, lines_ - 1, 0);
  pen_ = Pen{};
  // Neither 0 nor 1, so the next picture sends its cursor control whichever it wants.
  cursor_visible_ = -1;
  cursor_coloured_ = false;
  return out;
}

// Writes the rows as ordinary lines, without cursor addressing and without touching shadow_. Cells
// beyond the last full row are ignored: 200 cells at width 80 give two rows.
std::string ScreenOutput::shell_lines(const std::vector<ShownCell>& cells, int width) {
  out_.clear();
  const int rows = width > 0 ? static_cast<int>(cells.size()) / width : 0;
  const bool erase = !controls_.el.empty() && controls_.erase_is_black;
  for (int row = 0; row < rows; ++row) {
    const auto first = cells.begin() + row * width;
    int end = width;
    while (end > 0 && plain_blank(first[end - 1])) --end;
    // Each row ends with a bare sgr0 that pen_ does not hear of, so each must begin with a full
    // reset.
    reset_pen();
    for (int column = 0; column < end; ++column) {
      ShownCell cell = first[column];
      if (cell.ch == 0) continue;  // written with its left half
      if (!cell.wide || column + 1 >= width) cell.ch = one_column(cell.ch);
      set_pen(cell);
      append_cell(out_, cell);
    }
    // The rest of the row must come out as plain black, not reversed or underlined like the last
    // word.
    if (!pen_is_plain()) reset_pen();
    if (controls_.colours > 0 && erase) {
      out_ += controls_.el;
    } else if (controls_.colours > 0) {
      out_.append(static_cast<std::size_t>(width - end), ' ');
    }
    // The reset comes before the line end: if that scrolls the screen, the new row should not be
    // filled with the game's black.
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
  // No cell's colour matches -1, so the next visible character sends its colour again. Line and
  // column stay, since a reset does not move the cursor.
  pen_.colour = -1;
  pen_.bold = false;
  pen_.dim = false;
  pen_.reverse = false;
  pen_.underline = false;
  pen_.known = true;
}

// Returns whether there was anything to change, which draw() uses to decide if the row is clean.
// That includes a corner cell that was left out, so the row is not taken for finished.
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
      // Writing a stale blank costs a byte, so the erase must be shorter than their number: with
      // the three bytes of "\x1b[K", four stale cells are erased and three are written as blanks.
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
    // On 80 columns this stops at a narrow character in column 79 or a wide one starting at 78.
    if (controls_.wraps_at_corner && line == lines_ - 1 && from + (wide ? 1 : 0) >= columns_ - 1)
      return true;
    move_to(line, from, wanted);
    // This may make a cell further right unknown, by cutting an old wide character; going left to
    // right, the loop still meets it.
    put(wanted[at(line, from)], line, from);
  }
  return touched;
}

// The moves are worked out by the terminal's description once for each place and count.
const std::string& ScreenOutput::remembered(std::vector<std::optional<std::string>>& kept,
                                            int index, const std::string& control, int a,
                                            int b) {
  const auto i = static_cast<std::size_t>(index);
  // Growing the table moves its strings, so a returned reference holds only until the next call
  // with the same table. Entries are found by index alone: each table must always be used with the
  // same control.
  if (i >= kept.size()) kept.resize(i + 1);
  std::optional<std::string>& move = kept[i];
  if (!move) move = b < 0 ? with(control, a) : with(control, a, b);
  return *move;
}

// Starts from the absolute move and takes another way only if it is shorter in bytes. When the
// pen's place is unknown (-1) the relative ways are all ruled out. The grid wanted is needed for
// the last of them, which rewrites cells.
void ScreenOutput::move_to(int line, int column, const std::vector<ShownCell>& wanted) {
  if (pen_.line == line && pen_.column == column) return;
  std::string move = remembered(cup_, line * columns_ + column, controls_.cup, line, column);
  // Back over the cell just written, as after the drawn cursor.
  if (pen_.line == line && pen_.column == column + 1 && !controls_.cub1.empty() &&
      controls_.cub1.size() < move.size())
    move = controls_.cub1;
  if (pen_.line >= 0 && pen_.line < line && !controls_.cr.empty()) {
    // Back to the first column first: a line feed may also return the carriage.
    std::string down;
    for (int l = pen_.line; l < line; ++l) down += controls_.cud1;
    const int rows = line - pen_.line;
    const std::string& at_once = remembered(cud_, rows, controls_.cud, rows);
    if (down.empty() || (!at_once.empty() && at_once.size() < down.size())) down = at_once;
    std::string relative = controls_.cr + down;
    if (column > 0) relative += remembered(cuf_, column, controls_.cuf, column);
    if (!down.empty() && (column == 0 || !controls_.cuf.empty()) &&
        relative.size() < move.size())
      move = std::move(relative);
  }
  if (pen_.line == line && pen_.column >= 0 && pen_.column < column) {
    const int cells = column - pen_.column;
    const std::string& right = remembered(cuf_, cells, controls_.cuf, cells);
    if (!right.empty() && right.size() < move.size()) move = right;
    // Rewriting the cells in between is cheaper still when they need no other pen.
    std::string rewrite;
    bool same_pen = pen_.known;
    for (int c = pen_.column; c < column && same_pen && rewrite.size() < move.size(); ++c) {
      const std::size_t i = at(line, c);
      const ShownCell& cell = shadow_[i];
      // A plain blank shows no ink, so the pen's colour, bold and dim do not matter there; reverse
      // or underline would show.
      const bool fits = plain_blank(cell) ? !pen_.reverse && !pen_.underline
                                          : cell.colour == pen_.colour &&
                                                cell.bold == pen_.bold &&
                                                cell.dim == pen_.dim &&
                                                cell.reverse == pen_.reverse &&
                                                cell.underline == pen_.underline;
      same_pen = !unknown_[i] && looks_same(cell, wanted[i]) && fits && plain_narrow(cell);
      append_char(rewrite, cell.ch);
    }
    if (same_pen && rewrite.size() < move.size()) move = std::move(rewrite);
  }
  out_ += move;
  pen_.line = line;
  pen_.column = column;
}

void ScreenOutput::set_pen(const ShownCell& cell) {
  // A plain blank leaves colour, bold and dim as they are, so words in one colour with blanks
  // between them need that colour sent once.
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
  // This comes after any reset above, which set the pen's colour to -1 and so makes the colour go
  // out again.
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
  // Must run before shadow_ is overwritten, because it looks at the old cells to find a wide
  // character being cut.
  cut_wide(line, column);
  if (wide) cut_wide(line, column + 1);
  const std::size_t i = at(line, column);
  shadow_[i] = as_kept(cell);
  unknown_[i] = false;
  if (wide) {
    // The right half is recorded too, so draw_line() finds it known when it gets there and does
    // not send the character twice.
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

// With an old wide character in columns 10 and 11, writing at 10 makes 11 unknown and writing at
// 11 makes 10 unknown. What the terminal leaves in the other half is not relied on, so that cell
// counts as changed whatever shadow_ says.
void ScreenOutput::cut_wide(int line, int column) {
  const ShownCell& cell = shadow_[at(line, column)];
  if (cell.wide && column + 1 < columns_) {
    unknown_[at(line, column + 1)] = true;
  } else if (cell.ch == 0 && column > 0) {
    unknown_[at(line, column - 1)] = true;
  }
}

}  // namespace vorn::terminal
