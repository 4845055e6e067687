/*
 * Feeds bytes one at a time to TypedCharacters and checks which characters come out, for damaged
 * input and for a character given in pieces. Decoding follows LC_CTYPE, so each test first selects
 * C.UTF-8, or is skipped where that is lacking, and puts the C locale back at its end.
 */
#include "backends/posix/typed_characters.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace vorn::posix {
namespace {

// Starts from a fresh decoder on each call, so nothing held from one case reaches the next. Bytes
// still unfinished at the end add nothing to the result.
std::u32string characters_of(std::string_view bytes) {
  TypedCharacters typed;
  std::u32string out;
  for (char byte : bytes)
    if (auto character = typed.add(static_cast<unsigned char>(byte))) out += *character;
  return out;
}

TEST(TypedCharacters, ABadByteIsDroppedAloneInUtf8) {
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  struct Case {
    const char* what;
    std::string bytes;
    std::u32string characters;
  };
  // For 0xe4 0xb8 0xc3 0xa9, the 0xc3 breaks the three-byte character; the state is cleared and
  // 0xc3 is tried again as a start, so 0xa9 completes é.
  const std::vector<Case> cases{
      {"a name in two-byte letters", "Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m", U"Zoë Ångström"},
      {"three and four bytes", "\xe4\xb8\xad\xf0\x9f\x98\x80!", U"中😀!"},
      {"a byte that is never text", "ab\xff" "cd ef", U"abcd ef"},
      {"a lead byte cut short by a letter", "\xc3" "A\xc3\xa9", U"Aé"},
      {"a lead byte cut short by a lead byte", "\xe4\xb8\xc3\xa9", U"é"},
      {"a continuation byte on its own", "\x80x\xbf", U"x"},
      {"an overlong slash", "\xc0\xafz", U"z"},
      {"an unfinished character at the end", "ok\xe4\xb8", U"ok"},
      // The C library takes the old five-byte form, which names no character of Unicode.
      {"a five-byte form beyond Unicode", "a\xf8\xbf\xbf\xbf\xbf" "b", U"ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(characters_of(c.bytes), c.characters);
  }
  std::setlocale(LC_CTYPE, "C");
}

TEST(TypedCharacters, ACharacterSplitAcrossReadsArrivesWhole) {
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  TypedCharacters typed;
  EXPECT_EQ(typed.add(0xe4), std::nullopt);
  EXPECT_EQ(typed.add(0xb8), std::nullopt);
  EXPECT_EQ(typed.add(0xad), U'中');
  // A plain letter straight after shows that no partial state is left behind.
  EXPECT_EQ(typed.add('a'), U'a');
  std::setlocale(LC_CTYPE, "C");
}

}  // namespace
}  // namespace vorn::posix
