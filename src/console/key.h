#pragma once
// A key as the keyboard hands it to the game: one that types a character, or one the game
// knows by its name.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/character_width.h"

namespace vorn {

class Key {
 public:
  enum class Name : std::uint8_t {
    character,  // types the printable character()
    enter,
    backspace,
    escape,
    left,
    right,
    up,
    down,
    other,  // a key the game has no use for: a control character, a function key
  };

  // A key by its name; `character` alone names no key and gives another key.
  constexpr explicit Key(Name name) : name_(name == Name::character ? Name::other : name) {}
  // The key that sends the character: Enter for a carriage return, Backspace for a
  // backspace, Esc for an escape, the character's own key where it is printable (a
  // combining mark too), another key for any other control or what is no character.
  constexpr explicit Key(char32_t ch)
      : name_(name_of(ch)), character_(name_ == Name::character ? ch : 0) {}

  constexpr Name name() const { return name_; }
  // The character the key types; 0 for a named key.
  constexpr char32_t character() const { return character_; }
  constexpr bool operator==(const Key&) const = default;

 private:
  static constexpr Name name_of(char32_t ch) {
    if (ch == U'\r') return Name::enter;
    if (ch == U'\b') return Name::backspace;
    if (ch == 0x1b) return Name::escape;
    // What stands for broken text, a byte order mark, and what UTF-8 cannot carry.
    const bool no_character =
        ch == 0xfffd || ch == 0xfeff || (ch >= 0xd800 && ch < 0xe000) || ch > 0x10ffff;
    return control_character(ch) || no_character ? Name::other : Name::character;
  }

  Name name_;
  char32_t character_ = 0;
};

namespace key {
inline constexpr Key enter{Key::Name::enter};
inline constexpr Key backspace{Key::Name::backspace};
inline constexpr Key escape{Key::Name::escape};
inline constexpr Key left{Key::Name::left};
inline constexpr Key right{Key::Name::right};
inline constexpr Key up{Key::Name::up};
inline constexpr Key down{Key::Name::down};
inline constexpr Key other{Key::Name::other};
inline constexpr Key space{U' '};
}  // namespace key

// The key as the console's read_key gives it, one character or two for special keys: the
// character in UTF-8, Enter "\r", Backspace "\b", Esc "\x1b", an arrow a NUL and its scan
// code letter (Left "\0K", Right "\0M", Up "\0H", Down "\0P"), and another key two NULs.
std::string text_of(Key key);
// The key of such a text: the one it names, or another key for any text that names none
// (two characters, broken UTF-8, nothing at all).
Key key_of_text(std::string_view text);

}  // namespace vorn
