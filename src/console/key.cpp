#include "console/key.h"

#include <array>

#include "console/utf8.h"

namespace vorn {

namespace {

struct SpecialKey {
  Key key;
  char scan_code;
};

// The special keys by the letter that follows their NUL.
constexpr std::array<SpecialKey, 5> special_keys{{
    {key::left, 'K'},
    {key::right, 'M'},
    {key::up, 'H'},
    {key::down, 'P'},
    {key::other, '\0'},  // a special key the game has no letter for
}};

}  // namespace

std::string text_of(Key key) {
  switch (key.name()) {
    case Key::Name::character: return encode_utf8(key.character());
    case Key::Name::enter: return "\r";
    case Key::Name::backspace: return "\b";
    case Key::Name::escape: return "\x1b";
    default: break;
  }
  for (const SpecialKey& special : special_keys)
    if (special.key == key) return {'\0', special.scan_code};
  return {'\0', '\0'};
}

Key key_of_text(std::string_view text) {
  if (text.size() == 2 && text.front() == '\0') {
    for (const SpecialKey& special : special_keys)
      if (special.scan_code == text.back()) return special.key;
    return key::other;
  }
  const std::u32string code_points = decode_utf8(text);
  return code_points.size() == 1 ? Key(code_points.front()) : key::other;
}

}  // namespace vorn
