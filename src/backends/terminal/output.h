#pragma once
// The bytes that take the terminal from what it shows to the next picture: a shadow of
// every cell, and only the changes sent, with the fewest colour changes and cursor moves.
// Every cell is on black, whatever the terminal's own background is.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backends/terminal/colour_map.h"

namespace vorn::terminal {

// One cell as the terminal shows it. Twelve bytes: pictures are copied and compared a
// row at a time.
struct ShownCell {
  char32_t ch = U' ';  // 0: the right half of the wide character to its left
  int colour = 7;      // the terminal's colour number
  bool bold : 1 = false;
  bool reverse : 1 = false;
  bool underline : 1 = false;  // only the cursor the game draws itself
  bool dim : 1 = false;        // dark grey, on a terminal without colours
  bool wide : 1 = false;       // the left half of a wide character
  std::uint16_t marks = 0;     // the combining marks over ch, as ScreenOutput numbers them
  bool operator==(const ShownCell&) const = default;
};

// The terminal's own sequences, as its description gives them; empty when it has none.
struct Controls {
  std::string cup, setaf, setab, sgr0, bold, dim, rev, csr, ind, indn, el, clear, civis, cnorm;
  std::string cr, cud1, cud, cuf, cub1;  // the relative moves
  std::string ed;                  // erase to the end of the screen
  bool erase_is_black = false;  // bce: an erase takes the background colour set
  bool wraps_at_corner = false;  // am without xenl: the bottom right cell would scroll
  int colours = 0;               // 0: no colours, everything in the terminal's own
  int black = 0;                 // the background colour that is black
  std::string cursor_colour, cursor_reset;  // a cursor that shows on black, and the theme's
  int cursor_ink = 7;  // the pen at the cursor, for terminals that draw it in the pen's colour
  // Where the cursor's colour cannot be set: the cell under it is drawn underlined instead,
  // and the terminal's own cursor stays hidden.
  std::string underline, underline_off;
};

// What a cell can show: one character one column wide, '?' for anything that would push
// the row apart. Plain ASCII, nearly every cell, is settled without a call.
char32_t one_column_beyond_ascii(char32_t ch);
inline char32_t one_column(char32_t ch) {
  return ch >= U' ' && ch < 0x7f ? ch : one_column_beyond_ascii(ch);
}
// Whether the terminal shows the character two columns wide, under the locale in use.
bool two_columns(char32_t ch);

// The terminal's description now in use, its colours set as `depth` has them.
Controls controls_of_terminal(ColourDepth depth);

// The lines a scroll moves: from `first` to `last`, both counted from 0, and how far they
// moved up since the last picture, as the game counted it.
struct ScrollRows {
  int first = 0;
  int last = -1;
  int moved = 0;
};

struct Cursor {
  int line = 0;
  int column = 0;
};

class ScreenOutput {
 public:
  explicit ScreenOutput(Controls controls);

  // The terminal's size; what it shows is unknown until the next picture.
  void resize(int lines, int columns);
  // Whatever the terminal shows now is unknown: the next picture is drawn whole.
  void forget() { fresh_ = true; }
  // The terminal takes its colours as `controls` has them from now on: the next picture is
  // drawn whole in them.
  void recolour(Controls controls) {
    controls_ = std::move(controls);
    pen_.known = false;
    fresh_ = true;
  }
  // Something else has set the terminal's attributes: they are reset before the next cell.
  void lose_pen() { pen_.known = false; }

  // The bytes for `wanted` (lines x columns cells, row by row); `scroll` is where and how
  // far the picture moved up; no cursor hides it. `same_lines` says which lines hold what
  // they held in the last picture, so that they need no look; empty, any may differ.
  std::string picture(const std::vector<ShownCell>& wanted, ScrollRows scroll,
                      std::optional<Cursor> cursor, const std::vector<bool>& same_lines = {});
  // Plain attributes and a visible cursor at the bottom left, for the shell.
  std::string leave();
  // Rows of `cells` (`width` a row) printed as lines on the shell's own screen: each on
  // black to its end, whatever the shell's background, and plain attributes after each.
  std::string shell_lines(const std::vector<ShownCell>& cells, int width);

  const ShownCell& shown(int line, int column) const;
  int lines() const { return lines_; }
  int columns() const { return columns_; }

  // The number cells carry for a sequence of combining marks; 0 for none, and for a new
  // sequence when all numbers are taken (its marks are then not shown).
  std::uint16_t marks_number(std::u32string_view marks);
  std::u32string_view marks(std::uint16_t number) const;

 private:
  struct Pen {
    int line = -1;  // -1: unknown, the next cell needs a move
    int column = -1;
    int colour = -1;  // -1: the terminal's own foreground
    bool bold = false;
    bool dim = false;
    bool reverse = false;
    bool underline = false;
    bool known = false;  // false: reset before anything is drawn
  };

  // A fingerprint of a row's drawn cells, worked out the first time it is asked for: only a
  // scroll weighs rows against other lines, and a key's echo never needs one.
  struct Fingerprint {
    bool known = false;
    std::uint64_t hash = 0;
  };
  // What a row of cells comes to: what drawing it on a blank costs, and its fingerprint.
  struct RowSummary {
    Fingerprint fingerprint;  // of the row as `last_` holds it
    std::size_t shown = 0;  // cells that are not plain blanks
    std::size_t cost = 0;   // about the bytes to draw them on a blank row
    int first = 0;          // the drawn cells lie from `first` to before `end`
    int end = 0;
  };
  // Columns from `first` to before `end`; empty when first >= end.
  struct Span {
    int first = 0;
    int end = 0;
  };
  // The bytes left to send for a row, and the cells of it that already show right.
  struct Cost {
    std::size_t bytes = 0;
    std::size_t kept = 0;
    Cost& operator+=(const Cost& other) {
      bytes += other.bytes;
      kept += other.kept;
      return *this;
    }
  };

  // What a line of the terminal shows, as far as the renderer knows; it moves with a scroll.
  struct ShownLine {
    Fingerprint fingerprint;  // of its drawn cells, as `shadow_` holds them
    Span span;                // outside it, known blanks
    bool unknown = true;     // some cell of it may show something else
  };
  // Everything the renderer keeps for one line: the row of the last picture asked for there,
  // and what the terminal's line shows.
  struct LineState {
    RowSummary row;           // the last picture's row, summed up
    bool row_changed = true;  // in the picture being drawn, against the last one
    Cost cost;                // drawing the row on the line as the line is now
    ShownLine shown;
    // The line shows the row exactly: a row asked for again unchanged needs no look at its
    // cells.
    bool clean = false;
  };

  void draw(const std::vector<ShownCell>& wanted, ScrollRows scroll);
  void survey(const std::vector<ShownCell>& wanted);
  void clear_all();
  void choose_start(const std::vector<ShownCell>& wanted, ScrollRows scroll);
  void scroll_up(ScrollRows scroll, int rows);
  void erase_below(int line, const std::vector<ShownCell>& wanted);
  // Whether any cell of the line needed sending.
  bool draw_line(const std::vector<ShownCell>& wanted, int line);
  void note_line(const std::vector<ShownCell>& wanted, int line, Span span);
  // The columns where the picture's `line` or the terminal's line `from` holds more than
  // known blanks.
  Span spanning(int line, int from) const;
  void move_to(int line, int column, const std::vector<ShownCell>& wanted);
  const std::string& remembered(std::vector<std::optional<std::string>>& kept, int index,
                                const std::string& control, int a, int b = -1);
  void set_pen(const ShownCell& cell);
  void reset_pen();
  // Bold, reverse and underline are off: an erase or a scroll fills with plain black.
  bool pen_is_plain() const { return pen_.known && !pen_.reverse && !pen_.underline; }
  bool draws_cursor() const {
    return controls_.cursor_colour.empty() && !controls_.underline.empty() &&
           !controls_.civis.empty();
  }
  // The picture with the cursor's cell underlined in light grey.
  const std::vector<ShownCell>& with_drawn_cursor(const std::vector<ShownCell>& wanted,
                                                  Cursor cursor);
  void show_terminal_cursor(Cursor cursor, const std::vector<ShownCell>& wanted);
  void put(const ShownCell& cell, int line, int column);
  // The terminal blanks the other half of a wide character written over: what it shows
  // there is not relied on.
  void cut_wide(int line, int column);
  void append_cell(std::string& out, const ShownCell& cell) const;
  Cost differences(const std::vector<ShownCell>& wanted, int line, int from);
  RowSummary summary_of(const ShownCell* row) const;
  // The fingerprints of the picture's row `line` and of what the terminal's line shows.
  std::uint64_t row_hash(int line);
  std::uint64_t shown_hash(int line);
  // An erase to the end of the line leaves black cells.
  bool erases() const {
    return !controls_.el.empty() && (controls_.erase_is_black || controls_.colours == 0);
  }
  std::size_t at(int line, int column) const {
    return static_cast<std::size_t>(line * columns_ + column);
  }
  LineState& state_of(int line) { return states_[static_cast<std::size_t>(line)]; }
  const LineState& state_of(int line) const { return states_[static_cast<std::size_t>(line)]; }

  Controls controls_;
  int lines_ = 0;
  int columns_ = 0;
  std::vector<ShownCell> shadow_;
  std::vector<bool> unknown_;  // cells whose content the terminal may show otherwise
  std::vector<ShownCell> last_;  // the last picture asked for
  std::vector<bool> same_lines_;  // of the picture being drawn, those as in the last
  std::vector<LineState> states_;  // one a line of the terminal
  // The moves to each place, down and right by each count, as the terminal spells them.
  std::vector<std::optional<std::string>> cup_, cud_, cuf_;
  bool fresh_ = true;
  Pen pen_;
  int cursor_visible_ = -1;  // -1 unknown
  bool cursor_coloured_ = false;
  std::optional<Cursor> drawn_cursor_;  // where an underlined cursor cell is shown
  ShownCell under_cursor_;              // that cell as the picture has it
  std::vector<ShownCell> marked_;       // the picture with the drawn cursor in it
  std::vector<std::u32string> marks_;   // the sequences of marks; a cell's marks - 1 indexes it
  std::string out_;
};

}  // namespace vorn::terminal
