/*
 * Hands a plain character to character_key along with the erase character, and matches special
 * codes against the few curses keys the game uses; any other gives nullopt.
 */
#include "backends/terminal/key_map.h"

#include <curses.h>

#include "console/character_key.h"
#include "console/keys.h"

namespace vorn::terminal {

std::optional<std::string> game_key(bool function_key, std::uint32_t code, std::uint32_t erase) {
  if (!function_key) return character_key(static_cast<char32_t>(code), erase);
  switch (code) {
    case KEY_LEFT: return std::string(key::left);
    case KEY_BACKSPACE: return std::string(key::backspace);
    case KEY_ENTER: return std::string(key::enter);
    default: return std::nullopt;
  }
}

}  // namespace vorn::terminal
