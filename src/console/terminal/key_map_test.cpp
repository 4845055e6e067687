// Keys from the terminal as the game receives them.
#include "console/terminal/key_map.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>
#include <vector>

#include <curses.h>

#include "console/keys.h"

namespace vorn::terminal {
namespace {

// A row of the table: function_key tells game_key whether code is a curses KEY_ value or a
// character, and an empty key means the press is dropped.
struct KeyCase {
  const char* what;
  bool function_key;
  std::uint32_t code;
  std::optional<std::string> key;
};

// This value is itself a control character, so its row passes only while game_key compares with
// the erase character before it drops controls.
constexpr std::uint32_t erase_of_this_terminal = 0x15;  // someone set erase to Ctrl+U

const std::vector<KeyCase>& key_cases() {
  static const std::vector<KeyCase> cases{
      {"letter", false, 'a', "a"},
      {"blank", false, ' ', " "},
      {"digit", false, '7', "7"},
      {"quote", false, '"', "\""},
      {"delete as erase", false, 127, std::string(key::backspace)},
      {"Ctrl+H as erase", false, 8, std::string(key::backspace)},
      {"the terminal's own erase", false, erase_of_this_terminal, std::string(key::backspace)},
      {"backspace key", true, KEY_BACKSPACE, std::string(key::backspace)},
      {"carriage return", false, '\r', std::string(key::enter)},
      {"line feed", false, '\n', std::string(key::enter)},
      {"keypad enter", true, KEY_ENTER, std::string(key::enter)},
      {"escape", false, 27, std::string(key::escape)},
      {"left arrow", true, KEY_LEFT, std::string(key::left)},
      {"right arrow", true, KEY_RIGHT, std::nullopt},
      {"function key", true, static_cast<std::uint32_t>(KEY_F(1)), std::nullopt},
      {"tab", false, '\t', std::nullopt},
      {"Ctrl+A", false, 1, std::nullopt},
      {"NUL", false, 0, std::nullopt},
  };
  return cases;
}

// Every row runs with erase set to 0x15, so the rows for 127 and 8 also show that those two stay
// backspace when the user's erase is another key.
TEST(GameKey, MapsTerminalKeysToTheGamesKeys) {
  for (const KeyCase& c : key_cases()) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(game_key(c.function_key, c.code, erase_of_this_terminal), c.key);
  }
}

TEST(GameKey, NoEraseCharacterSetLeavesNulDropped) {
  // An erase of 0 means none is set. Without the test for that in game_key, code 0 would equal it
  // and come out as backspace.
  EXPECT_EQ(game_key(false, 0, 0), std::nullopt);
}

TEST(GameKey, CharactersOfEveryWidthArriveAsUtf8) {
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  EXPECT_EQ(game_key(false, U'é', 0), "\xc3\xa9");
  EXPECT_EQ(game_key(false, U'ë', 0), "\xc3\xab");
  EXPECT_EQ(game_key(false, U'Ж', 0), "\xd0\x96");
  EXPECT_EQ(game_key(false, U'中', 0), "\xe4\xb8\xad");          // two columns wide
  EXPECT_EQ(game_key(false, 0x1F600, 0), "\xf0\x9f\x98\x80");   // an emoji
  EXPECT_EQ(game_key(false, 0x0301, 0), "\xcc\x81");              // a combining accent
  EXPECT_EQ(game_key(false, 0x9B, 0), std::nullopt);              // a C1 control
  // The locale belongs to the whole process, so it is put back for the tests that run after this
  // one.
  std::setlocale(LC_CTYPE, "C");
}

}  // namespace
}  // namespace vorn::terminal
