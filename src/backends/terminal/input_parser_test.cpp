// The terminal's bytes read as keys and answers, with time as a number: keys as the game
// knows them, answers never typed however they are cut, and an Esc alone the Esc key at
// once.
#include "backends/terminal/input_parser.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "console/key.h"
#include "testing/printing.h"

namespace vorn::terminal {
namespace {

constexpr double escape_delay = 0.05;
constexpr char32_t erase_of_this_terminal = 0x15;  // someone set erase to Ctrl+U

// One read: its bytes and when they came.
struct Read {
  double at;
  std::string bytes;
};

InputParser parser(int rounds, double answers_until) {
  InputParser p({.keys = {.left = "\x1bOD", .enter = "\x1bOM"},
                 .erase = erase_of_this_terminal,
                 .escape_delay = escape_delay});
  for (int round = 0; round < rounds; ++round) p.asked_round(answers_until);
  return p;
}

// The keys as one text: each key's text (console/key.h), one after the other.
std::string texts_of(KeyQueue& keys) {
  std::string text;
  while (const auto key = keys.pop()) text += text_of(*key);
  return text;
}

// The reads in turn, then time up to `until`.
std::string keys_of(InputParser& p, const std::vector<Read>& reads, double until) {
  KeyQueue keys;
  for (const Read& read : reads) p.read(read.bytes, read.at, keys);
  p.time_passes(until, keys);
  return texts_of(keys);
}

const std::string left{"\0K", 2};

TEST(InputParser, HandsOverKeysAsTheGameKnowsThem) {
  // The terminal reads its keys in UTF-8 where the locale names no encoding.
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  struct PlainAgain {
    ~PlainAgain() { std::setlocale(LC_CTYPE, "C"); }
  } plain_again;
  struct Case {
    const char* what;
    std::vector<Read> reads;
    std::string keys;
  };
  const std::vector<Case> cases{
      {"a letter goes as typed", {{0, "a"}}, "a"},
      {"delete, Ctrl+H and the terminal's own erase are Backspace", {{0, "\x7f\x08\x15"}},
       "\b\b\b"},
      {"carriage return and line feed are Enter", {{0, "\r\n"}}, "\r\r"},
      {"keypad Enter", {{0, "\x1bOM"}}, "\r"},
      {"Left in both modes of the cursor keys", {{0, "\x1bOD\x1b[D"}}, left + left},
      {"keys the game has no use for: Right, F1, F5, Ctrl+Left",
       {{0, "\x1bOC\x1b[C\x1bOP\x1b[15~\x1b[1;5D"}}, ""},
      {"a tab is no key of the game's", {{0, "\t"}}, ""},
      {"a wide character", {{0, "\xe4\xb8\xad"}}, "\xe4\xb8\xad"},
      {"a character split over reads", {{0, "Zo\xc3"}, {0.2, "\xab"}}, "Zo\xc3\xab"},
      {"a byte that is no text costs only itself", {{0, "ab\xff" "cd"}}, "abcd"},
      {"Esc alone", {{0, "\x1b"}}, "\x1b"},
      {"Esc twice", {{0, "\x1b\x1b"}}, "\x1b\x1b"},
      {"Alt and a key: Esc, then the key", {{0, "\x1bx"}}, "\x1bx"},
      {"a key's sequence split within the escape delay", {{0, "\x1b"}, {0.01, "[D"}}, left},
      {"split by more than it: the keys typed", {{0, "\x1b"}, {0.2, "[D"}}, "\x1b[D"},
      {"a sequence broken by a key", {{0, "\x1b[1\rq"}}, "\x1b[1\rq"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputParser p = parser(0, 0);
    EXPECT_EQ(keys_of(p, c.reads, 10), c.keys);
  }
}

// A terminal whose description has Left as a sequence of its own, as a VT52's Esc D.
TEST(InputParser, KnowsTheKeysOfTheDescription) {
  InputParser p({.keys = {.left = "\x1b" "D", .enter = ""}, .erase = 0, .escape_delay = 1});
  EXPECT_EQ(keys_of(p, {{0, "\x1b" "Dx"}}, 0), left + "x");
}

constexpr double in_time = 10;  // the answers' time, from a round asked at 0

TEST(InputParser, AnswersAreNeverHandedOnAsKeys) {
  struct Case {
    const char* what;
    int rounds;
    double answers_until;
    std::vector<Read> reads;
    std::string keys;
    int device_class;
  };
  const std::vector<Case> cases{
      {"keys typed before and after an answer", 1, in_time, {{0, "ab\x1b[?6cde"}}, "abde", 6},
      {"an answer split over reads", 1, in_time, {{0, "\x1bP1$r0;38:2"}, {0.1, "::1:2:3m\x1b"},
       {0.2, "\\\x1b[?6"}, {0.3, "4c"}}, "", 64},
      {"an Esc and an answer after it", 1, in_time, {{0, "\x1b"}, {0.3, "\x1b[?1c"}}, "\x1b", 1},
      {"keys and sequences that answer nothing", 1, in_time,
       {{0, "\x1b[D\x1bOP\x1b\x1b[?1c"}}, left + "\x1b", 1},
      {"a broken answer goes, and the key that broke it stays", 1, in_time,
       {{0, "\x1b[?64\rq"}}, "\rq", 0},
      {"answers with nothing asked are not typed", 0, in_time, {{0, "\x1b[?64c"}}, "", 0},
      {"nor those after the rounds are answered", 1, in_time, {{0, "\x1b[?64c\x1b[?1c"}}, "", 64},
      {"past their time, whole answers are still taken", 2, 0,
       {{1, "\x1b[?64c"}, {2, "a\x1bP1$r0;38:2::1:2:3m\x1b\\b"}, {3, "\x1b[?64cc"}}, "abc", 64},
      {"past their time, an answer slower than a key's sequence is the keys it was", 1, 0,
       {{1, "ok\x1bPz"}, {2, "\x1b[?6"}, {3, "4c"}}, "ok\x1bPz\x1b[?64c", 0},
      {"past their time, what breaks off is the keys it was", 1, 0,
       {{1, "\x1b[?64\rq\x1bPab\x1bx\x1b[?1c"}}, "\x1b[?64\rq\x1bPab\x1bx", 1},
      {"an Esc in a control string ends it, and what it begins counts", 1, in_time,
       {{0, "\x1bP1$r\x1b[Dz"}}, left + "z", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputParser p = parser(c.rounds, c.answers_until);
    EXPECT_EQ(keys_of(p, c.reads, 20), c.keys);
    EXPECT_EQ(p.answers().device_class(), c.device_class);
  }
}

// However the answer is cut, and however long the pause at the cut, it is known and nothing
// of it is typed, while the keys around it are.
TEST(InputParser, AnAnswerIsKnownWhereverItIsCut) {
  const std::vector<std::string> answers{"\x1b[?62;22c", "\x1bP1+r524742=382f382f38\x1b\\\x1b[?62c"};
  for (const std::string& answer : answers)
    for (std::size_t cut = 1; cut < answer.size(); ++cut)
      for (const double pause : {0.001, escape_delay, 0.3, 2.0}) {
        SCOPED_TRACE(::testing::Message() << answer.substr(1) << " cut after byte " << cut
                                          << ", " << pause << " s apart");
        InputParser p = parser(1, in_time);
        EXPECT_EQ(keys_of(p, {{0, "a" + answer.substr(0, cut)}, {pause, answer.substr(cut) + "b"}},
                          in_time + 1),
                  "ab");
        EXPECT_EQ(p.answers().device_class(), 62);
        EXPECT_FALSE(p.answers().awaited());
      }
}

TEST(InputParser, AnAnswerComingByteByByteIsKnown) {
  const std::string answer = "\x1b[?62;22c";
  std::vector<Read> reads;
  for (std::size_t i = 0; i < answer.size(); ++i) reads.push_back({0.25 * static_cast<double>(i), answer.substr(i, 1)});
  InputParser p = parser(1, in_time);
  EXPECT_EQ(keys_of(p, reads, in_time + 1), "");
  EXPECT_EQ(p.answers().device_class(), 62);
}

// The Esc key goes on at once, even where an answer may follow it: once the game has it,
// the answer still counts, and is still not typed.
TEST(InputParser, AnAnswerAfterTheEscKeyWasTakenStillCounts) {
  InputParser p = parser(1, in_time);
  KeyQueue keys;
  p.read("\x1b", 0, keys);
  p.time_passes(escape_delay, keys);
  EXPECT_EQ(keys.pop(), key::escape);
  p.read("[?62c", 0.3, keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(p.answers().device_class(), 62);
}

// When what is held turns into keys, by the time alone.
TEST(InputParser, WhatIsHeldTurnsIntoKeysAtItsTime) {
  struct Case {
    const char* what;
    int rounds;
    std::string typed;  // at 0
    double by;
    std::string keys;
  };
  const double until = 0.2;  // the answers' time
  const std::vector<Case> cases{
      {"Esc alone, within the escape delay", 0, "\x1b", escape_delay - 0.001, ""},
      {"Esc alone, at its end: the Esc key", 0, "\x1b", escape_delay, "\x1b"},
      {"the same while answers are awaited", 1, "\x1b", escape_delay, "\x1b"},
      {"Esc [ while answers are awaited waits for the rest", 1, "\x1b[", until - 0.001, ""},
      {"and is the keys it was when their time ends", 1, "\x1b[", until, "\x1b["},
      {"with nothing awaited, at the escape delay", 0, "\x1b[", escape_delay, "\x1b["},
      {"the start of a control string, as Alt+Shift+P and a digit", 1, "\x1bP1", until,
       "\x1bP1"},
      {"a key's sequence cut short", 1, "\x1bO", escape_delay, "\x1bO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputParser p = parser(c.rounds, until);
    KeyQueue keys;
    p.read(c.typed, 0, keys);
    EXPECT_GT(p.deadline(), 0);
    p.time_passes(c.by, keys);
    EXPECT_EQ(texts_of(keys), c.keys);
  }
}

// Esc [ held for an answer's rest goes on as typed once a byte comes that no answer has.
TEST(InputParser, EscBracketThenALateLetterIsTyped) {
  InputParser p = parser(1, in_time);
  EXPECT_EQ(keys_of(p, {{0, "\x1b["}, {0.3, "a"}}, 0.3), "\x1b[a");
}

// Keys beyond the queue's room are dropped; answers among them are still known.
TEST(InputParser, AFloodKeepsWhatTheQueueHoldsAndStillKnowsAnswers) {
  InputParser p = parser(1, in_time);
  KeyQueue keys(4);
  p.read("abcdef\x1b[?62cgh", 0, keys);
  EXPECT_EQ(texts_of(keys), "abcd");
  EXPECT_EQ(p.answers().device_class(), 62);
}

// A control string that never ends, as from a terminal that never stops answering, holds
// no more than the longest answer: the keys after its end still count.
TEST(InputParser, AnEndlessControlStringSwallowsOnlyItself) {
  InputParser p = parser(1, in_time);
  KeyQueue keys;
  p.read("\x1bP1+r", 0, keys);
  const std::string chunk(64 * 1024, 'f');
  for (int i = 0; i < 16; ++i) p.read(chunk, 0.001 * i, keys);
  p.read("\x1b\\xy", 0.1, keys);
  EXPECT_EQ(texts_of(keys), "xy");
  EXPECT_EQ(p.answers().colours(), 0) << "too long to be an answer";
}

}  // namespace
}  // namespace vorn::terminal
