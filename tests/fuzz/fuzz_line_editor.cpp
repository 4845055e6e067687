// Fuzzes the line editor: typed lines with editing keys, from any cursor position,
// checked against the screen after every key and against the line's items at Enter.
// Wide characters and combining marks are laid out as the screen's own widths have them, and
// a control of the writing direction as the '?' the screen shows for it.
//
// Input: per line a header of four bytes (row, column, flags, colour), then keys until
// a carriage return: byte 0 and the next byte make a special key ("\0K" is Left),
// byte 28 repeats the following key up to 512 times, a byte from 128 up opens a UTF-8
// key of the length its lead announces (malformed ones included), any other byte is a
// key of its own (Backspace, Esc, tabs and other control characters among them).
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/character_width.h"
#include "console/console.h"
#include "console/key.h"
#include "console/line_items.h"
#include "console/utf8.h"
#include "fuzz_check.h"
#include "testing/scripted_keyboard.h"
#include "testing/scripted_random.h"
#include "testing/virtual_clock.h"

namespace {

using vorn::Console;
using vorn::fuzz::check;
namespace key = vorn::key;

constexpr std::size_t key_budget = 20000;  // keys per input, so one run stays quick
constexpr char repeat_mark = 28;

constexpr std::string_view prompts[] = {
    "",
    "Enter a name:",
    "MERLIN: Another go Y/N:",
    "A prompt that is longer than any row of the screen, so it wraps where it starts: Zoë.",
};

class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  uint8_t next() { return empty() ? 0 : data_[at_++]; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

std::size_t utf8_lead_length(uint8_t lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;  // a stray continuation byte
}

// The key's text as the input spells it, then the key it is, as the page's keys become keys.
vorn::Key one_key(Bytes& bytes, uint8_t first) {
  std::string text(1, static_cast<char>(first));
  if (first == 0) {
    text += static_cast<char>(bytes.next());
  } else if (first >= 0x80) {
    for (std::size_t i = 1; i < utf8_lead_length(first) && !bytes.empty(); ++i)
      text += static_cast<char>(bytes.next());
  }
  const vorn::Key k = vorn::key_of_text(text);
  check(vorn::key_of_text(vorn::text_of(k)) == k, "a key comes back from its text");
  return k;
}

// The keys of one line, always ended by Enter so the editor never waits for more.
std::vector<vorn::Key> line_keys(Bytes& bytes, std::size_t& budget) {
  std::vector<vorn::Key> keys;
  while (!bytes.empty() && keys.size() < budget) {
    const uint8_t b = bytes.next();
    if (b == '\r') break;
    if (b == repeat_mark) {
      const std::size_t times = (bytes.next() % 128 + 1) * 4u;
      const vorn::Key k = one_key(bytes, bytes.next());
      if (k == key::enter) break;  // only the first of a run of Enters would count
      for (std::size_t i = 0; i < times && keys.size() < budget; ++i) keys.push_back(k);
    } else {
      keys.push_back(one_key(bytes, b));
    }
  }
  budget -= std::min(budget, keys.size());
  keys.push_back(key::enter);
  return keys;
}

// Cells counted from the top left corner, so a line that wraps is one run of cells.
int cell_index(const Console& con) {
  return (con.row() - 1) * vorn::screen_columns + (con.column() - 1) + (con.wrap_pending() ? 1 : 0);
}

const vorn::Cell& cell_at(const Console& con, int index) {
  return con.screen().at(index / vorn::screen_columns + 1, index % vorn::screen_columns + 1);
}

// Hands the scripted keys to the console and, before each one, checks that the screen
// shows what the keys so far have typed: the typed text ends at the cursor, in the
// current colour, and the prompt before it is whole.
class CheckingKeyboard final : public vorn::Keyboard {
 public:
  explicit CheckingKeyboard(vorn::testing::ScriptedKeyboard& keys) : keys_(keys) {}

  void watch(const Console& con, int located_row) {
    con_ = &con;
    located_row_ = located_row;
    typed_.clear();
    started_ = false;
  }
  const std::u32string& typed() const { return typed_; }

  std::optional<vorn::Key> next_key() override {
    check_screen();
    const std::optional<vorn::Key> k = keys_.next_key();
    if (k) follow(*k);
    return k;
  }
  void wait_for_key(double seconds) override { keys_.wait_for_key(seconds); }
  void sleep(double seconds) override { keys_.sleep(seconds); }

 private:
  // What the editor should make of the key.
  void follow(vorn::Key k) {
    if (k == key::backspace || k == key::left) {
      if (!typed_.empty()) typed_.pop_back();
    } else if (k == key::escape) {
      typed_.clear();
    } else if (const char32_t ch = k.character(); ch != 0) {
      check(ch >= 0x20 && (ch < 0x7F || ch >= 0xA0), "a printable key is no control character");
      check(vorn::encode_utf8(ch) == vorn::text_of(k), "a printable key is one whole character");
      if (typed_.size() < vorn::input_cap) {
        typed_.push_back(ch);
        written_ = true;
      }
    }
  }

  void check_screen() {
    const Console& con = *con_;
    check(con.column() >= 1 && con.column() <= vorn::screen_columns, "the cursor stays in columns 1..80");
    if (located_row_ < vorn::screen_rows) {
      check(con.row() >= 1 && con.row() <= vorn::text_rows, "typing stays on rows 1..24");
    } else {
      check(con.row() >= 1 && con.row() <= vorn::screen_rows, "the cursor stays on the screen");
    }
    if (!started_) {
      started_ = true;
      // Row 25 does not scroll with the rows above it, so a line begun there is not one run.
      checked_ = con.row() < vorn::screen_rows;
      start_ = cell_index(con);
      const int row_start = start_ - start_ % vorn::screen_columns;
      prompt_.clear();
      for (int i = row_start; i < start_; ++i) prompt_.push_back(cell_at(con, i));
      // Typing that begins on the right half of a wide character breaks it, as a terminal does.
      cut_wide_ = !prompt_.empty() && prompt_.back().part == vorn::CellPart::left;
      written_ = false;
    }
    if (!checked_) return;
    // Where the typed characters go, counted from where typing began as if nothing had
    // scrolled: a wide character takes two cells and never starts in column 80, a mark
    // joins the character typed before it (or, with none, takes a blank of its own).
    struct Laid {
      char32_t ch;
      int at;
      int width;
      std::u32string marks;
    };
    std::vector<Laid> laid;
    int end = start_;
    for (char32_t typed : typed_) {
      // A control of the writing direction stays in the line but shows as '?'.
      const char32_t ch = vorn::direction_control(typed) ? U'?' : typed;
      const int width = vorn::built_in_width(ch);
      if (width == 0 && laid.empty()) laid.push_back({0xA0, end++, 1, {}});
      if (width == 0) {
        laid.back().marks += ch;
        continue;
      }
      if (width == 2 && end % vorn::screen_columns == vorn::screen_columns - 1) ++end;
      laid.push_back({ch, end, width, {}});
      end += width;
    }
    // Scrolling moves the typed text up by whole rows and the prompt with it.
    const int moved = end - cell_index(con);
    check(moved >= 0 && moved % vorn::screen_columns == 0, "typing starts where the prompt ended");
    check(start_ - moved >= 0, "the typed text fits above the cursor");
    for (const Laid& ch : laid) {
      const vorn::Cell& cell = cell_at(con, ch.at - moved);
      check(cell.ch == ch.ch, "the screen shows the typed text");
      check(cell.part == (ch.width == 2 ? vorn::CellPart::left : vorn::CellPart::whole),
            "a wide character's left half, or a character of one cell");
      if (ch.width == 2)
        check(cell_at(con, ch.at - moved + 1).part == vorn::CellPart::right,
              "a wide character's right half beside it");
      check(con.screen().marks(cell) ==
                std::u32string_view(ch.marks).substr(0, static_cast<std::size_t>(vorn::most_marks)),
            "its marks over it, as many as a cell shows");
      check(cell.colour == con.colour(), "typed text is echoed in the current colour");
    }
    const int prompt_start = start_ - static_cast<int>(prompt_.size()) - moved;
    check(prompt_start >= 0, "the prompt stays on the screen");
    for (std::size_t i = 0; i < prompt_.size(); ++i) {
      vorn::Cell before = prompt_[i];
      if (cut_wide_ && written_ && i + 1 == prompt_.size()) before = vorn::Cell{U' ', before.colour};
      check(cell_at(con, prompt_start + static_cast<int>(i)) == before,
            "editing leaves the prompt whole, but for the left half of a wide character typed over");
    }
  }

  vorn::testing::ScriptedKeyboard& keys_;
  const Console* con_ = nullptr;
  int located_row_ = 1;
  std::u32string typed_;
  bool started_ = false;
  bool checked_ = false;
  bool cut_wide_ = false;  // typing begins on the right half of a wide character
  bool written_ = false;   // a character has been typed since the line began
  int start_ = 0;
  std::vector<vorn::Cell> prompt_;
};

// Fills row 24 to its last column, so the line begins with a wrap pending.
void fill_to_pending_wrap(Console& con) {
  con.locate(vorn::text_rows, 1);
  con.write_text(std::string(vorn::screen_columns, '#'));
  check(con.wrap_pending(), "a full row 24 leaves a wrap pending");
}

bool same_number(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

void type_one_line(Console& con, vorn::testing::ScriptedKeyboard& keys, CheckingKeyboard& checker,
                   Bytes& bytes, std::size_t& budget) {
  const int row = bytes.next() % vorn::screen_rows + 1;
  const int column = bytes.next() % vorn::screen_columns + 1;
  const uint8_t flags = bytes.next();
  con.set_colour(vorn::colour_numbered(bytes.next()));
  const bool number = flags & 1;
  const bool question_mark = flags & 2;
  const std::string_view prompt = prompts[(flags >> 2) & 3];
  if (flags & 16) con.clear_screen();
  int located = row;
  if (flags & 64) {
    fill_to_pending_wrap(con);
    located = vorn::text_rows;
  } else if (flags & 32) {
    located = con.row();  // the line begins wherever the last one left the cursor
  } else {
    con.locate(row, column);
  }
  const std::string row_25 = con.screen().row_text(vorn::screen_rows);

  for (const vorn::Key k : line_keys(bytes, budget)) keys.press(k);
  checker.watch(con, located);
  std::string text;
  double value = 0;
  if (number) {
    value = con.read_number(prompt, question_mark);
  } else {
    text = con.read_line(prompt, question_mark);
  }

  const std::string typed = vorn::encode_utf8(checker.typed());
  check(checker.typed().size() <= vorn::input_cap, "a typed line holds at most 255 characters");
  if (number) {
    check(same_number(value, vorn::first_number_item(typed)), "read_number gives the typed line's number item");
  } else {
    check(text == vorn::first_text_item(typed), "read_line gives the typed line's text item");
    check(vorn::utf8_length(text) <= vorn::input_cap, "a text item holds at most 255 characters");
  }
  check(keys.keys_left() == 0, "Enter ends the line and nothing after it is taken");
  check(con.column() == 1 && !con.wrap_pending(), "the line end leaves the cursor at column 1");
  check(con.row() >= 1 && con.row() <= vorn::text_rows, "after a line the cursor is on rows 1..24");
  if (located < vorn::screen_rows)
    check(con.screen().row_text(vorn::screen_rows) == row_25, "row 25 stays untouched");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vorn::testing::VirtualClock clock;
  vorn::testing::ScriptedKeyboard keys(clock);
  CheckingKeyboard checker(keys);
  vorn::testing::ScriptedRandom draws;
  vorn::NullDisplay display;
  Console con(checker, clock, draws, display);

  Bytes bytes(data, size);
  std::size_t budget = key_budget;
  do {
    type_one_line(con, keys, checker, bytes, budget);
  } while (!bytes.empty() && budget > 0);
  return 0;
}
