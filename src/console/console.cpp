#include "console/console.h"

#include <algorithm>
#include <cstdio>

#include "console/keys.h"
#include "console/line_items.h"
#include "console/number_format.h"
#include "console/utf8.h"

namespace vorn {

Console::Console(Keyboard& keyboard, Clock& clock, Random& random, Display& display)
    : keyboard_(keyboard), clock_(clock), random_(random), display_(display) {}

void Console::set_text_mode() {
  if (text_mode_) return;
  text_mode_ = true;
  colour_ = colour::light_grey;
  screen_.set_border(colour::black);
}

void Console::clear_screen() {
  screen_.clear();
  row_ = 1;
  column_ = 1;
  wrap_pending_ = false;
}

void Console::set_colour(int foreground, std::optional<int> /*background*/,
                         std::optional<int> border) {
  // The background is black throughout the game, whatever is asked for.
  colour_ = foreground & 15;
  if (border) screen_.set_border(*border & 15);
}

void Console::next_row() {
  if (row_ >= text_rows) {
    screen_.scroll_text_rows();
    row_ = text_rows;
  } else {
    ++row_;
  }
  column_ = 1;
}

void Console::resolve_pending_wrap() {
  if (!wrap_pending_) return;
  wrap_pending_ = false;
  next_row();
}

void Console::put_char(char32_t ch) {
  resolve_pending_wrap();
  screen_.at(row_, column_) = Cell{ch, colour_};
  if (column_ < screen_columns) {
    ++column_;
  } else if (row_ < text_rows) {
    ++row_;
    column_ = 1;
  } else {
    wrap_pending_ = true;  // the scroll waits for the next character or line end
  }
}

void Console::fit_item(std::size_t length) {
  const int start = wrap_pending_ ? 1 : column_;
  // An item that does not fit the rest of the row starts a fresh one, unless no row holds it.
  if (length <= screen_columns && start + static_cast<int>(length) - 1 > screen_columns)
    end_line();
}

void Console::write_text(std::string_view text) {
  // Nearly every item is plain ASCII, one cell per byte, with nothing to decode.
  if (std::all_of(text.begin(), text.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    fit_item(text.size());
    for (char c : text) put_char(static_cast<unsigned char>(c));
    return;
  }
  const std::u32string chars = decode_utf8(text);
  fit_item(chars.size());
  for (char32_t ch : chars) put_char(ch);
}

void Console::write_number(double value) { write_text(format_number(value)); }

void Console::end_line() {
  resolve_pending_wrap();
  next_row();
}

void Console::write_line(std::string_view text) {
  write_text(text);
  end_line();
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

void Console::erase_last_typed() {
  if (wrap_pending_) {
    wrap_pending_ = false;  // the cursor is still on the last cell written
  } else if (column_ > 1) {
    --column_;
  } else if (row_ > 1) {
    --row_;
    column_ = screen_columns;
  }
  screen_.at(row_, column_) = Cell{U' ', colour_};
}

std::string Console::wait_key(bool typing) {
  for (;;) {
    if (auto key = keyboard_.next_key()) return *key;
    present(typing);
    keyboard_.wait_for_key(forever);
  }
}

std::string Console::typed_line(std::string_view prompt, bool question_mark) {
  std::string shown(prompt);
  if (question_mark) shown += "? ";
  if (!shown.empty()) write_text(shown);
  display_.awaiting_input(screen_);

  std::u32string typed;
  for (;;) {
    const std::string key = wait_key(true);
    if (key == key::enter) break;
    if (key == key::backspace || key == key::left) {
      if (!typed.empty()) {
        typed.pop_back();
        erase_last_typed();
      }
    } else if (key == key::escape) {
      for (; !typed.empty(); typed.pop_back()) erase_last_typed();
    } else if (const char32_t ch = key::printable(key); ch != 0 && typed.size() < input_cap) {
      typed.push_back(ch);
      put_char(ch);
    }
  }
  end_line();
  return encode_utf8(typed);
}

std::string Console::read_line(std::string_view prompt, bool question_mark) {
  return first_text_item(typed_line(prompt, question_mark));
}

double Console::read_number(std::string_view prompt, bool question_mark) {
  return first_number_item(typed_line(prompt, question_mark));
}

std::string Console::read_key() { return keyboard_.next_key().value_or(""); }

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
  set_colour(colour::light_grey);
  write_line("Press [SPACE]");
  display_.awaiting_input(screen_);
  while (wait_key(false) != key::space) {
  }
}

void Console::wait_for_enter() {
  end_line();
  set_colour(colour::light_grey);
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
      set_colour(colour::red);
      write_line("Timing Error! Game continues.");
      continue;
    }
    present();
    keyboard_.sleep(length - elapsed);
  }
}

void Console::dash_rule(int first, int second) {
  for (int column = 1; column <= screen_columns; ++column) {
    set_colour(uniform_int(random_, 2) == 1 ? first : second);
    write_text("-");
  }
  set_colour(colour::light_grey);
}

void Console::school_banner() {
  set_text_mode();
  clear_screen();
  dash_rule(colour::light_blue, colour::light_grey);
  end_line();
  set_colour(colour::cyan);
  tab_to(22);
  write_line("Wizard Hugh's School of Magic");
  end_line();
  dash_rule(colour::light_blue, colour::light_grey);
  end_line();
  end_line();
  pause();
}

}  // namespace vorn
