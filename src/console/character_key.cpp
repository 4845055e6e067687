#include "console/character_key.h"

#include "console/character_width.h"
#include "console/keys.h"
#include "console/utf8.h"

namespace vorn {

std::optional<std::string> character_key(char32_t character, char32_t erase) {
  // Terminals send 127 or 8 for the erase key, or whatever the user set up instead.
  if (character == 0x7f || character == U'\b' || (erase != 0 && character == erase))
    return std::string(key::backspace);
  if (character == U'\r' || character == U'\n') return std::string(key::enter);
  if (character == 0x1b) return std::string(key::escape);
  if (control_character(character)) return std::nullopt;
  // Wide characters and combining marks too: the screen gives them their columns. What the
  // line editor would not type goes here already.
  std::string key = encode_utf8(character);
  if (key::printable(key) == 0) return std::nullopt;
  return key;
}

}  // namespace vorn
