#include "console/console.h"

#include <algorithm>
#include <cstdio>

#include "console/character_width.h"
#include "console/line_items.h"
#include "console/number_format.h"
#include "console/utf8.h"

namespace vorn {

Console::Console(Keyboard& keyboard, Clock& clock, Random& random, Display& display)
    : keyboard_(keyboard), clock_(clock), random_(random), display_(display) {}

void Console::set_text_mode() {
  if (text_mode_) return;
  text_mode_ = true;
  colour_ = Colour::light_grey;
  frame_.screen.set_border(Colour::black);
}

void Console::clear_screen() {
  frame_.clear();
  row_ = 1;
  column_ = 1;
  wrap_pending_ = false;
}

void Console::set_colour(Colour foreground, std::optional<Colour> /*background*/,
                         std::optional<Colour> border) {
  // The background is black throughout the game, whatever is asked for.
  colour_ = foreground;
  if (border) frame_.screen.set_border(*border);
}

void Console::next_row() {
  if (row_ >= text_rows) {
    frame_.scroll_text_rows();
    row_ = text_rows;
    ++scrolled_;
  } else {
    ++row_;
  }
  column_ = 1;
}

void Console::resolve_pending_wrap() {
  if (!wrap_pending_) return;
  wrap_pending_ = false;
  // The row's text goes on in the next; set before the scroll, the fact moves up with it.
  if (row_ <= text_rows) frame_.set_wrapped(row_, true);
  next_row();
}

int Console::width_of(char32_t ch) const {
  if (ch < 0x80 || direction_control(ch)) return 1;  // the latter shown as '?
  const int width = display_.width(ch);
  return width == 0 || width == 2 ? width : 1;  // what the display cannot tell takes one
}

// A mark with nothing before it takes a cell of its own.
int Console::columns_of(const std::u32string& chars) const {
  int columns = 0;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const int width = width_of(chars[i]);
    columns += width == 0 && i == 0 ? 1 : width;
  }
  return columns;
}

// Past the cell just written, the last of the character's cells.
void Console::advance() {
  if (column_ < screen_columns) {
    ++column_;
  } else if (row_ < text_rows) {
    frame_.set_wrapped(row_, true);
    ++row_;
    column_ = 1;
  } else {
    wrap_pending_ = true;  // the scroll waits for the next character or line end
  }
}

void Console::put_narrow(char32_t ch) {
  resolve_pending_wrap();
  frame_.screen.put(row_, column_, ch, colour_);
  frame_.wrote(row_);
  note_meaning(row_, column_, column_, meaning_);
  advance();
}

Console::Typed Console::put_char(char32_t ch, int width) {
  resolve_pending_wrap();
  Typed typed{.start = place_of_cursor(), .cells = width, .at = {}, .mark_shown = false};
  if (width == 2 && column_ == screen_columns) {
    // A wide character is never cut by the edge: it starts the next row, this cell blank.
    frame_.screen.put(row_, column_, U' ', colour_);
    frame_.wrote(row_);
    note_meaning(row_, column_, column_, Meaning::none);
    if (row_ <= text_rows) frame_.set_wrapped(row_, true);
    next_row();
    ++typed.cells;
  }
  typed.at = place_of_cursor();
  frame_.screen.put(row_, column_, ch, colour_, width);
  frame_.wrote(row_);
  note_meaning(row_, column_, column_ + width - 1, meaning_);
  column_ += width - 1;
  advance();
  return typed;
}

Console::Typed Console::put_mark(char32_t mark, std::optional<Place> on) {
  constexpr char32_t no_break_space = 0xA0;  // what a mark on its own is shown over
  Typed typed;
  if (on) {
    typed.at = *on;
  } else {
    typed = put_char(no_break_space, 1);
  }
  const int row = typed.at.row - scrolled_;
  typed.mark_shown = row >= 1 && frame_.screen.add_mark(row, typed.at.column, mark);
  if (typed.mark_shown) frame_.wrote(row);
  return typed;
}

Console::Typed Console::put_any(char32_t ch, std::optional<Place> last) {
  // The text keeps it; only the screen, which every back-end shows, never holds it.
  if (direction_control(ch)) ch = U'?';
  const int width = width_of(ch);
  return width == 0 ? put_mark(ch, last) : put_char(ch, width);
}

void Console::fit_item(int columns) {
  const int start = wrap_pending_ ? 1 : column_;
  // An item that does not fit the rest of the row starts a fresh one, unless no row holds it.
  if (columns <= screen_columns && start + columns - 1 > screen_columns) end_line();
}

void Console::write_text(std::string_view text) {
  // Nearly every item is plain ASCII, one cell per byte, with nothing to decode.
  if (std::all_of(text.begin(), text.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    fit_item(static_cast<int>(text.size()));
    for (char c : text) put_narrow(static_cast<unsigned char>(c));
    return;
  }
  const std::u32string chars = decode_utf8(text);
  fit_item(columns_of(chars));
  scrolled_ = 0;
  std::optional<Place> last;  // where the item's last character went: its marks join it
  for (char32_t ch : chars) last = put_any(ch, last).at;
}

void Console::write_number(double value) { write_text(format_number(value)); }

void Console::end_line() {
  resolve_pending_wrap();
  frame_.set_wrapped(row_, false);  // this row ends here, whatever it held before
  next_row();
}

void Console::write_line(std::string_view text) {
  write_text(text);
  end_line();
}

void Console::write_within_row(std::string_view text) {
  resolve_pending_wrap();
  const int row = row_;
  bool full = false;          // the row has no room for the next character
  std::optional<Place> last;  // the last character shown: its marks join it
  scrolled_ = 0;
  for (const char32_t ch : decode_utf8(text)) {
    const int width = width_of(ch);
    if (width == 0 && last) {
      put_mark(ch, last);
      continue;
    }
    // A wide character that would stand across the row's end is left out whole.
    full = full || column_ + std::max(width, 1) - 1 > screen_columns;
    if (full) {
      last.reset();  // marks of a character left out are left out with it
      continue;
    }
    last = put_any(ch, std::nullopt).at;
    full = row_ != row || wrap_pending_;
  }
}

void Console::tab_to(int column) {
  resolve_pending_wrap();
  column_ = std::clamp(column, 1, screen_columns);
}

void Console::locate(int row, int column) {
  wrap_pending_ = false;
  row_ = std::clamp(row, 1, screen_rows);
  column_ = std::clamp(column, 1, screen_columns);
}

// The cells go blank and the cursor goes back to where the character began; a mark comes
// off the character it was drawn over.
void Console::erase_typed(const Typed& typed) {
  if (typed.cells == 0) {
    const int row = typed.at.row - scrolled_;
    if (typed.mark_shown && row >= 1) {
      frame_.screen.remove_mark(row, typed.at.column);
      frame_.wrote(row);
    }
    return;
  }
  int row = typed.start.row - scrolled_;
  int column = typed.start.column;
  for (int cell = 0; cell < typed.cells; ++cell) {
    if (row >= 1) {
      frame_.screen.put(row, column, U' ', colour_);
      frame_.wrote(row);
      note_meaning(row, column, column, Meaning::none);
    }
    if (++column > screen_columns) {
      ++row;
      column = 1;
    }
  }
  row_ = std::max(typed.start.row - scrolled_, 1);
  column_ = typed.start.column;
  wrap_pending_ = false;
}

Key Console::wait_key(bool typing) {
  for (;;) {
    if (const std::optional<Key> key = keyboard_.next_key()) return *key;
    present(typing);
    keyboard_.wait_for_key(forever);
  }
}

std::string Console::typed_line(std::string_view prompt, bool question_mark) {
  std::string shown(prompt);
  if (question_mark) shown += "? ";
  if (!shown.empty()) write_text(shown);
  display_.awaiting_input(frame_);

  // The line keeps every character as typed, whatever the screen could show of it.
  std::u32string line;
  std::vector<Typed>& typed = typed_;  // kept from line to line, with its room
  typed.clear();
  scrolled_ = 0;
  for (;;) {
    const Key key = wait_key(true);
    if (key == key::enter) break;
    if (key == key::backspace || key == key::left) {
      if (!line.empty()) {
        line.pop_back();
        erase_typed(typed.back());
        typed.pop_back();
      }
    } else if (key == key::escape) {
      for (; !line.empty(); line.pop_back(), typed.pop_back()) erase_typed(typed.back());
    } else if (const char32_t ch = key.character(); ch != 0 && line.size() < input_cap) {
      // A mark joins the last character typed and still there, never the prompt's.
      const auto last = std::find_if(typed.rbegin(), typed.rend(),
                                     [](const Typed& t) { return t.cells > 0; });
      line.push_back(ch);
      typed.push_back(put_any(ch, last == typed.rend() ? std::nullopt
                                                       : std::optional<Place>(last->at)));
    }
  }
  end_line();
  return encode_utf8(line);
}

std::string Console::read_line(std::string_view prompt, bool question_mark) {
  return first_text_item(typed_line(prompt, question_mark));
}

double Console::read_number(std::string_view prompt, bool question_mark) {
  return first_number_item(typed_line(prompt, question_mark));
}

std::string Console::read_key() {
  const std::optional<Key> key = keyboard_.next_key();
  return key ? text_of(*key) : std::string();
}

double Console::clock_seconds() { return clock_.seconds_since_midnight(); }

std::string Console::date_text() {
  const Date date = clock_.today();
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month % 100, date.day % 100,
                date.year % 10000);
  return text;
}

void Console::wait_for_space() {
  end_line();
  set_colour(Colour::light_grey);
  write_line("Press [SPACE]");
  display_.awaiting_input(frame_);
  while (wait_key(false) != key::space) {
  }
}

void Console::wait_for_enter() {
  end_line();
  set_colour(Colour::light_grey);
  typed_line("Press Enter", false);
}

void Console::pause() { pause_for(2); }

void Console::pause_for(double seconds) {
  const double length = std::max(seconds, 0.0);
  double start = clock_seconds();
  for (;;) {
    if (clock_seconds() - start >= length) return;
    const double elapsed = clock_seconds() - start;
    if (elapsed < -100) {
      // The clock went back a long way, as it does at midnight: start the pause again.
      start = clock_seconds();
      set_colour(Colour::red);
      write_line("Timing Error! Game continues.");
      continue;
    }
    present();
    keyboard_.sleep(length - elapsed);
  }
}

void Console::dash_rule(Colour first, Colour second) {
  const Meaning before = meaning_;
  meaning_ = Meaning::rule;
  for (int column = 1; column <= screen_columns; ++column) {
    set_colour(uniform_int(random_, 2) == 1 ? first : second);
    write_text("-");
  }
  meaning_ = before;
  set_colour(Colour::light_grey);
}

void Console::school_banner() {
  set_text_mode();
  clear_screen();
  dash_rule(Colour::light_blue, Colour::light_grey);
  end_line();
  set_colour(Colour::cyan);
  tab_to(22);
  write_line("Wizard Hugh's School of Magic");
  end_line();
  dash_rule(Colour::light_blue, Colour::light_grey);
  end_line();
  end_line();
  pause();
}

}  // namespace vorn
