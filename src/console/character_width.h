#pragma once
// How many columns of the screen a character takes: 0 for a combining mark, which is drawn
// over the character before it, 1 for most, 2 for a wide one (Chinese, Japanese, Korean,
// emoji). The terminal says for itself (its locale's wcwidth); this is the game's own
// answer, for the page and the tests.
namespace vorn {

// A range of code points, both ends included.
struct CodeRange {
  char32_t first;
  char32_t last;
};

int built_in_width(char32_t ch);

// A control character (C0, DEL, C1): what a terminal would take for a command, so no screen
// shows it as it stands. Typed, it is dropped; read from a file, it is shown as '?'.
constexpr bool control_character(char32_t ch) {
  return ch < 0x20 || (ch >= 0x7f && ch < 0xa0);
}

// A control of the writing direction (an embedding, override or isolate, or a mark of
// which way text runs): a terminal or a browser that acts on it reorders what the screen
// shows after it, so none is shown as it stands; like a control character, it shows as '?'.
constexpr bool direction_control(char32_t ch) {
  return (ch >= 0x202a && ch <= 0x202e) || (ch >= 0x2066 && ch <= 0x2069) || ch == 0x200e ||
         ch == 0x200f || ch == 0x061c;
}

}  // namespace vorn
