#include "backends/web/page_terminal.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <emscripten.h>

#include "console/palette.h"
#include "console/utf8.h"

namespace vorn::web {

namespace {

// Milliseconds for a timer: none for forever, never negative, within what a timer takes.
double timer_ms(double seconds) {
  if (std::isnan(seconds) || seconds <= 0) return 0;
  if (std::isinf(seconds)) return -1;
  return std::min(seconds * 1000.0, 2147483647.0);
}

}  // namespace

// The page's side of the seams lives in Module.vorn (page/game_host.js).
// The words for each meaning come from here too, so that the page says them as the line
// mode does.
EM_JS(void, page_start, (const std::uint32_t* colours, int count, int character_bits,
                         int colour_bits, unsigned left_half, unsigned right_half, unsigned marked,
                         int meaning_shift, int meaning_bits, int held, int rule,
                         const char* held_words, const char* rule_words), {
  Module.vorn.start(Array.from(HEAPU32.subarray(colours >> 2, (colours >> 2) + count)),
                    {characterBits: character_bits, colourBits: colour_bits,
                     leftHalf: left_half >>> 0, rightHalf: right_half >>> 0, marked: marked >>> 0,
                     meaningShift: meaning_shift, meaningBits: meaning_bits,
                     meanings: {held, rule},
                     words: {held: UTF8ToString(held_words), rule: UTF8ToString(rule_words)}});
});

// facts: what the game did since the last show (see console/frame.h); `wrapped` has bit
// r - 1 set where row r's end came from the wrap.
EM_JS(void, page_show, (const std::uint32_t* cells, int count, int border, int row, int column,
                        const std::uint32_t* marked, int marked_count, const char* marks,
                        int scrolled, int cleared, unsigned wrapped), {
  const texts = marked_count > 0 ? UTF8ToString(marks).split("\n") : [];
  const over = new Map();
  for (let k = 0; k < marked_count; ++k) over.set(HEAPU32[(marked >> 2) + k], texts[k]);
  Module.vorn.show(HEAPU32.slice(cells >> 2, (cells >> 2) + count), border, row, column, over,
                   {scrolled, cleared: cleared !== 0, wrapped: wrapped >>> 0});
});

// The key's UTF-8 length (a special key's NUL included), or -1 when none is waiting.
EM_JS(int, page_take_key, (char* buffer, int size), {
  const key = Module.vorn.takeKey();
  if (key === null) return -1;
  stringToUTF8(key, buffer, size);
  return lengthBytesUTF8(key);
});

EM_ASYNC_JS(void, page_wait_for_key, (double ms), {
  await Module.vorn.waitForKey(ms);
});

EM_JS(void, page_game_over, (), { Module.vorn.gameOver(); });

EM_JS(void, page_failure, (const char* what), { Module.vorn.failed(UTF8ToString(what)); });

PageTerminal::PageTerminal() {
  std::array<std::uint32_t, palette_rgb.size()> colours{};
  for (std::size_t c = 0; c < colours.size(); ++c) colours[c] = packed(palette_rgb[c]);
  page_start(colours.data(), static_cast<int>(colours.size()), cell_character_bits,
             cell_colour_bits, cell_left_half, cell_right_half, cell_marked, cell_meaning_shift,
             cell_meaning_bits, static_cast<int>(Meaning::held), static_cast<int>(Meaning::rule),
             std::string(held_words).c_str(), std::string(rule_words).c_str());
}

// The page queues each key as its text (page/keys.js): it becomes a key here.
std::optional<Key> PageTerminal::next_key() {
  char buffer[8] = {};
  const int length = page_take_key(buffer, static_cast<int>(sizeof buffer));
  if (length < 0) return std::nullopt;
  const auto size = static_cast<std::size_t>(std::min<int>(length, sizeof buffer - 1));
  return key_of_text(std::string_view(buffer, size));
}

void PageTerminal::wait_for_key(double seconds) {
  page_wait_for_key(timer_ms(seconds));
}

// Keys typed meanwhile stay queued in the page for later.
void PageTerminal::sleep(double seconds) {
  const double ms = timer_ms(seconds);
  emscripten_sleep(ms < 0 ? 2147483647u : static_cast<unsigned>(ms));
}

void PageTerminal::place_cursor(int row, int column) {
  cursor_row_ = row;
  cursor_column_ = column;
}

void PageTerminal::show(const Frame& frame) {
  const Screen& screen = frame.screen;
  // Most rows mean nothing beyond their text: only the few that do are looked up.
  std::array<std::uint32_t, screen_rows * screen_columns> meanings{};
  for (const MeaningSpan& span : frame.meanings)
    for (int column = std::max(span.first, 1); column <= std::min(span.last, screen_columns); ++column)
      meanings[static_cast<std::size_t>((span.row - 1) * screen_columns + column - 1)] =
          static_cast<std::uint32_t>(span.meaning) << cell_meaning_shift;
  marked_.clear();
  marks_.clear();
  std::uint32_t i = 0;
  for (int row = 1; row <= screen_rows; ++row) {
    for (int column = 1; column <= screen_columns; ++column, ++i) {
      const Cell& cell = screen.at(row, column);
      const std::uint32_t packed = packed_cell(cell);
      if (cell.marks != 0) {
        if (!marked_.empty()) marks_ += '\n';
        marked_.push_back(i);
        for (char32_t mark : screen.marks(cell)) append_utf8(marks_, mark);
      }
      cells_[i] = packed | meanings[i];
    }
  }
  page_show(cells_.data(), static_cast<int>(cells_.size()),
            palette_number(screen.border()), cursor_row_,
            cursor_column_, marked_.data(), static_cast<int>(marked_.size()), marks_.c_str(),
            frame.scrolled, frame.cleared ? 1 : 0,
            static_cast<unsigned>(frame.wrapped.to_ulong()));
}

void announce_game_over() { page_game_over(); }

void announce_failure(const std::string& what) { page_failure(what.c_str()); }

}  // namespace vorn::web
