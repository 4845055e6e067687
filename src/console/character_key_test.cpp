// Typed characters as the game receives them, from either native back-end.
#include "console/character_key.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/keys.h"

namespace vorn {
namespace {

constexpr char32_t erase_of_this_terminal = 0x15;  // someone set erase to Ctrl+U

TEST(CharacterKey, MapsTypedCharactersToTheGamesKeys) {
  struct Case {
    const char* what;
    char32_t character;
    std::optional<std::string> key;
  };
  const std::string back(key::backspace);
  const std::string enter(key::enter);
  const std::vector<Case> cases{
      {"letter", U'a', "a"},
      {"blank", U' ', " "},
      {"digit", U'7', "7"},
      {"quote", U'"', "\""},
      {"delete as erase", 127, back},
      {"Ctrl+H as erase", 8, back},
      {"the terminal's own erase", erase_of_this_terminal, back},
      {"carriage return", U'\r', enter},
      {"line feed", U'\n', enter},
      {"escape", 27, std::string(key::escape)},
      {"tab", U'\t', std::nullopt},
      {"Ctrl+A", 1, std::nullopt},
      {"NUL", 0, std::nullopt},
      {"a C1 control", 0x9b, std::nullopt},
      {"next line, a C1 control", 0x85, std::nullopt},
      {"the first letter past the controls", 0xa0, "\xc2\xa0"},
      {"two-byte letters", U'ë', "\xc3\xab"},
      {"Cyrillic", U'Ж', "\xd0\x96"},
      {"two columns wide", U'中', "\xe4\xb8\xad"},
      {"an emoji", 0x1F600, "\xf0\x9f\x98\x80"},
      {"a combining accent", 0x0301, "\xcc\x81"},
      // Characters the game never types: what stands for broken text, and a byte order mark.
      {"the replacement character", 0xFFFD, std::nullopt},
      {"a byte order mark", 0xFEFF, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(character_key(c.character, erase_of_this_terminal), c.key);
  }
}

TEST(CharacterKey, NoEraseCharacterSetLeavesNulAndCtrlUDropped) {
  EXPECT_EQ(character_key(0, 0), std::nullopt);
  EXPECT_EQ(character_key(erase_of_this_terminal, 0), std::nullopt);
}

// An erase character set to a line end still erases, as the terminal has always taken it.
TEST(CharacterKey, TheTerminalsEraseComesBeforeTheLineEnd) {
  EXPECT_EQ(character_key(U'\n', U'\n'), std::string(key::backspace));
  EXPECT_EQ(character_key(U'\r', U'\n'), std::string(key::enter));
}

}  // namespace
}  // namespace vorn
