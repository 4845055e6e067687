// The game's own widths, which the page and the tests go by: as a UTF-8 terminal's.
#include "console/character_width.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>

namespace vorn {
namespace {

TEST(CharacterWidth, EachKindOfCharacterTakesItsColumns) {
  struct Case {
    char32_t ch;
    int width;
    const char* what;
  };
  // Rows below U+0300 are answered without a lookup; the others go through the zero-width ranges
  // first, then the wide ones, and a character in neither is 1 wide.
  const Case cases[] = {
      {U'a', 1, "ASCII"},
      {U'\u00eb', 1, "a Latin-1 letter"},
      {U'\u00ad', 1, "the soft hyphen, which terminals show"},
      {U'\u0410', 1, "Cyrillic"},
      {U'\u05d0', 1, "Hebrew"},
      {U'\u0301', 0, "a combining acute accent"},
      {U'\u0489', 0, "an enclosing mark"},
      {U'\u0e31', 0, "a Thai vowel sign over its consonant"},
      {U'\u200d', 0, "the zero width joiner"},
      {U'\ufe0f', 0, "a variation selector"},
      {U'\u1161', 0, "a Hangul vowel that joins its syllable"},
      {U'\u0600', 1, "an Arabic number sign, drawn before its digits"},
      {U'\u6f22', 2, "a Chinese character"},
      {U'\u3042', 2, "Hiragana"},
      {U'\uac00', 2, "a Hangul syllable"},
      {U'\u3000', 2, "the ideographic space"},
      {U'\uff21', 2, "a full-width letter"},
      {U'\U0001F600', 2, "an emoji"},
      {U'\U0001F3FB', 2, "a skin tone modifier, which terminals draw on its own"},
      {U'\U00020000', 2, "a character of the CJK extensions"},
      {U'\ue000', 1, "a private use character"},
      {U'\U0010FFFF', 1, "the last code point"},
  };
  // Without this locale, system stays -1 for every row and only the table's widths are checked.
  const bool utf8 = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(built_in_width(c.ch), c.width);
    // The same as the system's own where it knows the character.
    const int system = utf8 ? ::wcwidth(static_cast<wchar_t>(c.ch)) : -1;
    // wcwidth gives -1 for a character it does not count as printable, which says nothing about
    // width. 0 is a real answer, so it is compared too.
    if (system >= 0) {
      EXPECT_EQ(built_in_width(c.ch), system);
    }
  }
  // The locale belongs to the whole process, so it goes back to the one a program starts in before
  // other tests run.
  std::setlocale(LC_CTYPE, "C");
}

}  // namespace
}  // namespace vorn
