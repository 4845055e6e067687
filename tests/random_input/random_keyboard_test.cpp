// The random keyboard: the variety it promises, its key cap and its bound on replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "console/keys.h"
#include "random_keyboard.h"

namespace vorn::random_input {
namespace {

// The members are built in this order because each takes references to earlier ones: the keyboard
// needs the clock, the display the keyboard, and the console all of them. The attach call closes
// the circle; until it runs, PromptWatch passes no prompt on and the keyboard would never learn of
// the replay question.
struct KeyboardRig {
  explicit KeyboardRig(std::uint64_t seed, KeyboardLimits limits = {})
      : keys(clock, seed, limits) {
    display.attach(console);
  }
  testing::VirtualClock clock;
  RandomKeyboard keys;
  PromptWatch display{keys};
  SeededRandom random;
  Console console{keys, clock, random, display};
};

TEST(RandomKeyboard, TypesEveryKindOfKeyItPromises) {
  // The cap is well above the 200000 keys the loop takes, so the keyboard cannot run into it here.
  KeyboardRig rig(7, {.key_cap = 1000000});
  std::string seen;  // the raw keys, one after another
  std::size_t longest_line = 0;
  std::size_t line = 0;
  for (int k = 0; k < 200000; ++k) {
    rig.keys.wait_for_key(forever);  // types a burst when nothing is waiting
    const std::optional<std::string> key = rig.keys.next_key();
    ASSERT_TRUE(key) << "a wait for a key brought none";
    seen += *key;
    // This counts keys, not bytes: a UTF-8 letter or an arrow adds one, and Enter starts again
    // from 0.
    line = *key == key::enter ? 0 : line + 1;
    longest_line = std::max(longest_line, line);
  }
  struct Kind {
    const char* name;
    std::string_view keys;
  };
  using namespace std::string_view_literals;
  // The sv suffix on F1 keeps its leading zero byte; as a plain C string it would be an empty
  // view, which is found in any text. Entries such as "2.5" span several keys, which is why the
  // stream is searched as one string.
  const Kind kinds[] = {
      {"Esc", key::escape},          {"Backspace", key::backspace},  {"Left", key::left},
      {"Up", key::up},               {"F1", "\0;"sv},               {"a tab", "\t"},
      {"the end-of-file mark", "\x1a"}, {"a C1 control", "\xc2\x80"},  {"broken UTF-8", "\xff"},
      {"a UTF-8 letter", "\xc3\xa9"},  {"a half", "2.5"},             {"a negative number", "-3"},
      {"a hex number", "&H"},        {"a quote", "\""},              {"a comma", ","},
      {"an exponent", "1e39"},       {"a number out of range", "99"}};
  for (const Kind& kind : kinds)
    EXPECT_NE(seen.find(kind.keys), std::string::npos) << "no " << kind.name << " was typed";
  EXPECT_GT(longest_line, 255u) << "no line ran past the 255 characters a line may hold";
}

TEST(RandomKeyboard, GivesUpAtTheKeyCap) {
  KeyboardRig rig(3, {.key_cap = 500});
  // The loop has no exit of its own, so only the keyboard's refusal can end it, after exactly 500
  // keys.
  EXPECT_THROW(
      for (;;) rig.console.read_line("Which route (1-3):", false), InputClosed);
  EXPECT_TRUE(rig.keys.gave_up());
  EXPECT_EQ(rig.keys.keys_taken(), 500u);
}

TEST(RandomKeyboard, SaysYesToTheReplayQuestionAtMostTheCapTimes) {
  int yes_in_all = 0;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    KeyboardRig rig(seed, {.yes_cap = 2});
    int yes = 0;
    for (int question = 1; question <= 3; ++question) {
      const std::string reply = rig.console.read_line("MERLIN: Another go Y/N:", true);
      yes += reply == "Y" || reply == "y";
    }
    EXPECT_LE(yes, 2) << "seed " << seed;
    // The fourth question has to fail: with two yeses at most, one of the three answers before it
    // was a no.
    yes_in_all += yes;
    // A run that asks more often than its yeses allow has taken a no for a yes.
    EXPECT_THROW(rig.console.read_line("MERLIN: Another go Y/N:", true), InputClosed);
    EXPECT_TRUE(rig.keys.gave_up());
  }
  // Out of 600 answers at most 400 can be yes. This lower bound keeps the test from passing with a
  // keyboard that only says no.
  EXPECT_GT(yes_in_all, 50) << "the replay question hardly ever gets a yes";
}

}  // namespace
}  // namespace vorn::random_input
