// Keys from the terminal as the game receives them.
#include "backends/terminal/key_map.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <curses.h>

#include "console/keys.h"

namespace vorn::terminal {
namespace {

// One row of the table: the three inputs that vary, and the key expected, nullopt where the press
// is to be ignored. The text names the row when it fails.
struct KeyCase {
  const char* what;
  bool function_key;
  std::uint32_t code;
  std::optional<std::string> key;
};

// Differs from 127, so the table shows that both delete and the terminal's own erase character
// come out as backspace.
constexpr std::uint32_t erase_of_this_terminal = 0x15;  // someone set erase to Ctrl+U

const std::vector<KeyCase>& key_cases() {
  // Built on the first call and kept for the whole run, so the reference handed back stays valid.
  static const std::vector<KeyCase> cases{
      {"a letter goes as typed", false, 'a', "a"},
      {"delete as erase", false, 127, std::string(key::backspace)},
      {"the terminal's own erase", false, erase_of_this_terminal, std::string(key::backspace)},
      {"backspace key", true, KEY_BACKSPACE, std::string(key::backspace)},
      {"carriage return", false, '\r', std::string(key::enter)},
      {"keypad enter", true, KEY_ENTER, std::string(key::enter)},
      {"escape", false, 27, std::string(key::escape)},
      {"left arrow", true, KEY_LEFT, std::string(key::left)},
      {"right arrow", true, KEY_RIGHT, std::nullopt},
      {"function key", true, static_cast<std::uint32_t>(KEY_F(1)), std::nullopt},
      {"a function key's code is no character", true, 'a', std::nullopt},
      {"tab", false, '\t', std::nullopt},
      {"a wide character", false, U'中', "\xe4\xb8\xad"},
  };
  return cases;
}

TEST(GameKey, MapsTerminalKeysToTheGamesKeys) {
  for (const KeyCase& c : key_cases()) {
    SCOPED_TRACE(c.what);
    // The flag decides before the code does: 'a' gives "a" as a character and nothing as a
    // function key.
    EXPECT_EQ(game_key(c.function_key, c.code, erase_of_this_terminal), c.key);
  }
}

}  // namespace
}  // namespace vorn::terminal
