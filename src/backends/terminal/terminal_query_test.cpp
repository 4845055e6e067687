// The terminal's answers known in what its keyboard sends: taken when asked for, dropped
// when late, and never handed on as keys; what is not an answer is a key as it came.
#include "backends/terminal/terminal_query.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <curses.h>

namespace vorn::terminal {
namespace {

constexpr int all_colours = 1 << 24;

// What comes from the keyboard in reads: each part is one read, ended by end_of_input.
struct AnswerCase {
  const char* what;
  int rounds;  // rounds asked before the reads
  bool past_time;  // the time for answers has ended before the reads
  std::vector<std::string> reads;
  std::string keys;  // the codes handed on, as bytes
  int device_class;
  int colours;
};

std::string keys_of(TerminalAnswers& answers, const std::vector<std::string>& reads) {
  std::vector<int> keys;
  for (const std::string& read : reads) {
    for (const char c : read) answers.take(static_cast<unsigned char>(c), keys);
    answers.end_of_input(keys);
  }
  std::string bytes;
  for (const int key : keys) bytes += static_cast<char>(key);
  return bytes;
}

TEST(TerminalAnswers, AreKnownAndNeverHandedOnAsKeys) {
  const std::vector<AnswerCase> cases{
      {"the device class of xterm", 1, false, {"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c"}, "",
       64, 0},
      {"tmux's", 1, false, {"\x1b[?1;2c"}, "", 1, 0},
      {"keys typed before and after an answer", 1, false, {"ab\x1b[?6cde"}, "abde", 6, 0},
      {"xterm's SGR state after a colour by value", 2, false,
       {"\x1b[?64c\x1bP1$r0;38:2::1:2:3m\x1b\\\x1bP1$r0;38:5:123m\x1b\\\x1b[?64c"}, "", 64,
       all_colours},
      {"the same with semicolons and the validity digit of old xterms", 1, false,
       {"\x1bP0$r0;38;2;1;2;3m\x1b\\\x1b[?62c"}, "", 62, all_colours},
      {"a colour by value turned into one of 256", 1, false,
       {"\x1bP1$r0;38:5:16m\x1b\\\x1bP1$r0;38:5:123m\x1b\\\x1b[?64c"}, "", 64, 256},
      {"a terminal that keeps no colour", 1, false,
       {"\x1bP1$r0;1;2;3m\x1b\\\x1bP1$r0m\x1b\\\x1b[?64c"}, "", 64, 0},
      {"XTGETTCAP's RGB and colors", 1, false,
       {"\x1bP1+r524742=382f382f38\x1b\\\x1bP1+r636f6c6f7273=323536\x1b\\\x1b[?65c"}, "", 65,
       all_colours},
      {"XTGETTCAP's colors alone", 1, false, {"\x1bP1+r636f6c6f7273=323536\x1b\\\x1b[?65c"},
       "", 65, 256},
      {"names it does not know", 1, false, {"\x1bP0+r\x1b\\\x1bP0+r524742\x1b\\\x1b[?65c"}, "",
       65, 0},
      {"an answer split over reads", 1, false,
       {"\x1bP1$r0;38:2", "::1:2:3m\x1b", "\\\x1b[?6", "4c"}, "", 64, all_colours},
      {"Esc alone is the Esc key", 1, false, {"x\x1b", "y"}, "x\x1by", 0, 0},
      {"sequences that answer nothing are keys", 1, false, {"\x1b[D\x1bOP\x1b\x1b[?1c"},
       "\x1b[D\x1bOP\x1b", 1, 0},
      {"a broken answer goes, and the key that broke it stays", 1, false, {"\x1b[?64\rq"}, "\rq",
       0, 0},
      {"answers with nothing asked are keys", 0, false, {"\x1b[?64c"}, "\x1b[?64c", 0, 0},
      {"once the rounds are answered, bytes are keys again", 1, false, {"\x1b[?64c\x1b[?1c"},
       "\x1b[?1c", 64, 0},
      {"past their time, whole answers are dropped and still taken", 2, true,
       {"\x1b[?64c", "a\x1bP1$r0;38:2::1:2:3m\x1b\\b", "\x1b[?64cc"}, "abc", 64,
       all_colours},
      {"past their time, nothing is held from one read to the next", 1, true,
       {"ok\x1bPz", "\x1b[?6", "4c"}, "ok\x1bPz\x1b[?64c", 0, 0},
      {"past their time, what breaks off is the keys it was", 1, true,
       {"\x1b[?64\rq\x1bPab\x1bx\x1b[?1c"}, "\x1b[?64\rq\x1bPab\x1bx", 1, 0},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalAnswers answers;
    for (int r = 0; r < c.rounds; ++r) answers.asked_round();
    std::vector<int> nothing;
    if (c.past_time) answers.stop_waiting(nothing);
    EXPECT_TRUE(nothing.empty());
    EXPECT_EQ(keys_of(answers, c.reads), c.keys);
    EXPECT_EQ(answers.device_class(), c.device_class);
    EXPECT_EQ(answers.colours(), c.colours);
  }
}

// Begun in time, an answer waits for the rest; when the time is up what came of it, which
// may be keys the player typed (Alt+P), is handed on as it came.
TEST(TerminalAnswers, WhatIsHeldWhenTheirTimeEndsIsHandedOn) {
  TerminalAnswers answers;
  answers.asked_round();
  EXPECT_EQ(keys_of(answers, {"\x1bP", "1$"}), "");
  std::vector<int> keys;
  answers.stop_waiting(keys);
  EXPECT_EQ(keys, (std::vector<int>{0x1b, 'P', '1', '$'}));
  EXPECT_FALSE(answers.waiting());
}

TEST(TerminalAnswers, CursesKeysBreakAnAnswerAndStayKeys) {
  TerminalAnswers answers;
  answers.asked_round();
  std::vector<int> keys;
  for (const char c : std::string_view("\x1bP1$r")) answers.take(c, keys);
  answers.take(KEY_LEFT, keys);
  answers.take('z', keys);
  EXPECT_EQ(keys, (std::vector<int>{KEY_LEFT, 'z'}));
}

}  // namespace
}  // namespace vorn::terminal
