// A key and its text, as read_key gives it and as kept games and the page hand it over.
#include "console/key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/printing.h"

namespace vorn {
namespace {

using namespace std::string_literals;

TEST(Key, EachKeyHasItsTextAndComesBackFromIt) {
  struct Case {
    Key key;
    std::string text;
  };
  const std::vector<Case> cases{
      {Key(U'a'), "a"},
      {key::space, " "},
      {Key(U'\u00e9'), "\xc3\xa9"},
      {Key(U'\u0301'), "\xcc\x81"},  // a combining mark is typed on its own
      {Key(U'\U0001F600'), "\xf0\x9f\x98\x80"},
      {key::enter, "\r"},
      {key::backspace, "\b"},
      {key::escape, "\x1b"},
      {key::left, "\0K"s},
      {key::right, "\0M"s},
      {key::up, "\0H"s},
      {key::down, "\0P"s},
      {key::other, "\0\0"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.key));
    EXPECT_EQ(text_of(c.key), c.text);
    EXPECT_EQ(key_of_text(c.text), c.key);
  }
}

// Such texts come from older kept games and from the page; the game ignores them all.
TEST(Key, ATextThatNamesNoKeyIsAnotherKey) {
  const std::vector<std::string> texts{
      ""s,          "ab",           "\t",          "\n",  "\x01",       "\xc2\x85",
      "\xff",       "\xc3",         "\xef\xbf\xbd", "\xef\xbb\xbf", "\xed\xa0\x80",
      "\0"s,        "\0;"s,         "\0KK"s,       "e\xcc\x81"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(::testing::PrintToString(text));
    EXPECT_EQ(key_of_text(text), key::other);
  }
}

TEST(Key, TheKeyOfACharacterIsTheKeyThatSendsIt) {
  struct Case {
    char32_t character;
    Key key;
  };
  const std::vector<Case> cases{
      {U'\r', key::enter},   {U'\b', key::backspace}, {0x1b, key::escape},
      {U'\n', key::other},   {U'\t', key::other},     {0, key::other},
      {0x7f, key::other},    {0x9f, key::other},      {0xfffd, key::other},
      {0xfeff, key::other},  {0xd800, key::other},    {0x110000, key::other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.character));
    EXPECT_EQ(Key(c.character), c.key);
    EXPECT_EQ(Key(c.character).character(), 0u) << "a named key types nothing";
  }
  EXPECT_EQ(Key(U'\u00a0').character(), U'\u00a0');
  EXPECT_EQ(Key(Key::Name::character), key::other) << "no character to type";
}

}  // namespace
}  // namespace vorn
