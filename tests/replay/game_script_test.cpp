// The script format and the transcript format read back what they write.
#include <gtest/gtest.h>

#include "console/keys.h"
#include "replay/game_script.h"

namespace vorn::replay {
namespace {

// Each case is checked in both directions, so its line must be the one spelling write_keys
// chooses. Enter is left out after literal text but written out after escapes alone, as in
// "<space><enter>". A space between letters stays a space, while one at the end of the line
// becomes <space>.
TEST(RecordedGameFormat, KeyLinesRoundTrip) {
  const std::string enter(key::enter);
  struct Case {
    std::string line;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"Tester", {"T", "e", "s", "t", "e", "r", enter}},
      {"", {enter}},
      {"<space>", {" "}},
      {"<space><enter>", {" ", enter}},
      {"Smith, John", {"S", "m", "i", "t", "h", ",", " ", "J", "o", "h", "n", enter}},
      {"ab<space>", {"a", "b", " ", enter}},
      {"<lt>3", {"<", "3", enter}},
      {"<esc><up><down><left><right>",
       {std::string(key::escape), std::string(key::up), std::string(key::down),
        std::string(key::left), std::string(key::right)}},
      {"x<backspace>y", {"x", std::string(key::backspace), "y", enter}},
      {"é", {"é", enter}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_keys(c.line), c.keys) << c.line;
    EXPECT_EQ(write_keys(c.keys), c.line) << c.line;
  }
  // A name in angle brackets that is not known is refused, not read as literal text.
  EXPECT_THROW(parse_keys("<nosuchkey>"), std::runtime_error);
  EXPECT_THROW(write_keys({"a"}), std::runtime_error);  // typed text needs its Enter
}

TEST(RecordedGameFormat, ScriptsRoundTrip) {
  // The text has to be in the exact form write_script gives, since the last comparison is of the
  // whole string.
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
  const GameScript script = parse_script(text);
  // These numbers are exact in binary, so plain equality holds.
  EXPECT_EQ(script.clock, 36007.25);
  EXPECT_EQ(script.date.year, 1999);
  EXPECT_EQ(script.date.month, 3);
  EXPECT_EQ(script.date.day, 4);
  EXPECT_EQ(script.draws, (std::vector<double>{0.5, 0.125}));
  EXPECT_EQ(script.high_scores, "full.hst");
  ASSERT_EQ(script.answers.size(), 3u);
  // An escape alone on its line brings no Enter.
  EXPECT_EQ(script.answers[1], std::vector<std::string>{" "});
  EXPECT_EQ(script.prompts[0], "Enter your name:");
  EXPECT_EQ(write_script(script), text);

  // Three scripts with a fault each: a clock that is no number, draws without "then seeded", and
  // no keys section.
  EXPECT_THROW(parse_script("clock noon\nkeys\n"), std::runtime_error);
  EXPECT_THROW(parse_script("draws 0.5\nkeys\n"), std::runtime_error);
  EXPECT_THROW(parse_script("clock 1\n"), std::runtime_error);
}

}  // namespace
}  // namespace vorn::replay
