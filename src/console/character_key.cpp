#include "console/character_key.h"

namespace vorn {

std::optional<Key> character_key(char32_t character, char32_t erase) {
  // Terminals send 127 or 8 for the erase key, or whatever the user set up instead.
  if (character == 0x7f || character == U'\b' || (erase != 0 && character == erase))
    return key::backspace;
  if (character == U'\r' || character == U'\n') return key::enter;
  // Wide characters and combining marks too: the screen gives them their columns. What the
  // line editor would not type goes here already.
  const Key key(character);
  if (key.name() == Key::Name::other) return std::nullopt;
  return key;
}

}  // namespace vorn
