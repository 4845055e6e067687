#include "console/terminal/key_map.h"

#include <string_view>

#include <curses.h>

#include "console/character_width.h"
#include "console/keys.h"
#include "console/utf8.h"

namespace vorn::terminal {

std::optional<std::string> game_key(bool function_key, std::uint32_t code, std::uint32_t erase) {
  if (function_key) {
    switch (code) {
      case KEY_LEFT: return std::string(key::left);
      case KEY_BACKSPACE: return std::string(key::backspace);
      case KEY_ENTER: return std::string(key::enter);
      default: return std::nullopt;
    }
  }
  // Terminals send 127 or 8 for the erase key, or whatever the user set up instead.
  if (code == 127 || code == 8 || (erase != 0 && code == erase)) return std::string(key::backspace);
  if (code == '\r' || code == '\n') return std::string(key::enter);
  if (code == 27) return std::string(key::escape);
  if (control_character(static_cast<char32_t>(code))) return std::nullopt;  // other controls
  // Wide characters and combining marks too: the screen gives them their columns.
  return encode_utf8(static_cast<char32_t>(code));
}

}  // namespace vorn::terminal
