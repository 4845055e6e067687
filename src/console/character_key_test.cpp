// Typed characters as the game receives them, from either native back-end.
#include "console/character_key.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "console/key.h"
#include "testing/printing.h"

namespace vorn {
namespace {

// A control character itself, so it gives backspace only because the erase check comes before the
// one that drops controls.
constexpr char32_t erase_of_this_terminal = 0x15;  // someone set erase to Ctrl+U

TEST(CharacterKey, MapsTypedCharactersToTheGamesKeys) {
  struct Case {
    const char* what;
    char32_t character;
    std::optional<Key> key;
  };
  const std::vector<Case> cases{
      {"letter", U'a', Key(U'a')},
      {"blank", U' ', key::space},
      {"digit", U'7', Key(U'7')},
      {"quote", U'"', Key(U'"')},
      {"delete as erase", 127, key::backspace},
      {"Ctrl+H as erase", 8, key::backspace},
      {"the terminal's own erase", erase_of_this_terminal, key::backspace},
      {"carriage return", U'\r', key::enter},
      {"line feed", U'\n', key::enter},
      {"escape", 27, key::escape},
      {"tab", U'\t', std::nullopt},
      {"Ctrl+A", 1, std::nullopt},
      {"NUL", 0, std::nullopt},
      {"a C1 control", 0x9b, std::nullopt},
      {"next line, a C1 control", 0x85, std::nullopt},
      {"the first letter past the controls", 0xa0, Key(char32_t{0xa0})},
      {"two-byte letters", U'ë', Key(U'ë')},
      {"Cyrillic", U'Ж', Key(U'Ж')},
      {"two columns wide", U'中', Key(U'中')},
      {"an emoji", 0x1F600, Key(char32_t{0x1F600})},
      {"a combining accent", 0x0301, Key(char32_t{0x0301})},
      // Characters the game never types: what stands for broken text, and a byte order mark.
      {"the replacement character", 0xFFFD, std::nullopt},
      {"a byte order mark", 0xFEFF, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(character_key(c.character, erase_of_this_terminal), c.key);
  }
}

// An erase of 0 means none is set. NUL equals that 0, yet must not turn into backspace:
// character_key compares only when erase is not 0, so both characters here fall through to the
// control check.
TEST(CharacterKey, NoEraseCharacterSetLeavesNulAndCtrlUDropped) {
  EXPECT_EQ(character_key(0, 0), std::nullopt);
  EXPECT_EQ(character_key(erase_of_this_terminal, 0), std::nullopt);
}

// An erase character set to a line end still erases, as the terminal has always taken it.
TEST(CharacterKey, TheTerminalsEraseComesBeforeTheLineEnd) {
  EXPECT_EQ(character_key(U'\n', U'\n'), key::backspace);
  EXPECT_EQ(character_key(U'\r', U'\n'), key::enter);
}

}  // namespace
}  // namespace vorn
