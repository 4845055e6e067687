// The script format and the transcript format read back what they write.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"
#include "replay/game_script.h"
#include "testing/printing.h"

namespace vorn::replay {
namespace {

// The text typed, a key a character, then Enter.
std::vector<Key> line_of(std::u32string_view text) {
  std::vector<Key> keys;
  for (const char32_t ch : text) keys.emplace_back(ch);
  keys.push_back(key::enter);
  return keys;
}

// Each row is checked in both directions, so write_keys must choose exactly the spelling in the
// table. For example, a typed trailing blank comes out as "ab<space>", never as a bare blank at
// the end of the line.
TEST(RecordedGameFormat, KeyLinesRoundTrip) {
  struct Case {
    std::string line;
    std::vector<Key> keys;
  };
  // Escapes alone get no Enter, so "<space>" is a single key, while "x<backspace>y" holds literal
  // characters and ends in key::enter. A typed < has to be spelled <lt>, or it would start an
  // escape.
  const Case cases[] = {
      {"Tester", line_of(U"Tester")},
      {"", {key::enter}},
      {"<space>", {key::space}},
      {"<space><enter>", {key::space, key::enter}},
      {"Smith, John", line_of(U"Smith, John")},
      {"ab<space>", line_of(U"ab ")},
      {"<lt>3", line_of(U"<3")},
      {"<esc><up><down><left><right>", {key::escape, key::up, key::down, key::left, key::right}},
      {"x<backspace>y", {Key(U'x'), key::backspace, Key(U'y'), key::enter}},
      {"é", line_of(U"é")},
      {"<tab>", {key::other}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_keys(c.line), c.keys) << c.line;
    EXPECT_EQ(write_keys(c.keys), c.line) << c.line;
  }
  EXPECT_THROW(parse_keys("<nosuchkey>"), std::runtime_error);
  EXPECT_THROW(write_keys({Key(U'a')}), std::runtime_error);  // typed text needs its Enter
}

TEST(RecordedGameFormat, ScriptsRoundTrip) {
  const std::string text =
      "# A note.\n"
      "clock 36007.25\n"
      "date 1999-03-04\n"
      "draws 0.5 0.125 then seeded\n"
      "high-scores full.hst\n"
      "expect success\n"
      "expect failure: fifth failed obstacle (escape run)\n"
      "keys\n"
      "Tester\t# Enter your name:\n"
      "<space>\t# Press [SPACE]\n"
      "3\n";
  // The text after the tab becomes the prompt of that answer. The last answer has none, and that
  // has to survive the round trip too.
  const GameScript script = parse_script(text);
  EXPECT_EQ(script.clock, 36007.25);
  EXPECT_EQ(script.date.year, 1999);
  EXPECT_EQ(script.date.month, 3);
  EXPECT_EQ(script.date.day, 4);
  EXPECT_EQ(script.draws, (std::vector<double>{0.5, 0.125}));
  EXPECT_EQ(script.high_scores, "full.hst");
  ASSERT_EQ(script.answers.size(), 3u);
  EXPECT_EQ(script.answers[1], std::vector<Key>{key::space});
  EXPECT_EQ(script.prompts[0], "Enter your name:");
  // Comparing the whole text also covers what is not checked field by field: the note, both
  // endings and the order of the lines.
  EXPECT_EQ(write_script(script), text);

  // The faults are a clock that is not a number, draws without the closing "then seeded", and a
  // script with no keys section.
  EXPECT_THROW(parse_script("clock noon\nkeys\n"), std::runtime_error);
  EXPECT_THROW(parse_script("draws 0.5\nkeys\n"), std::runtime_error);
  EXPECT_THROW(parse_script("clock 1\n"), std::runtime_error);
}

}  // namespace
}  // namespace vorn::replay
