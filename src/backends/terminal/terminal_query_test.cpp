// What the terminal's answers say of it: its class and the colours it shows, from answers
// as terminals send them.
#include "backends/terminal/terminal_query.h"

#include <gtest/gtest.h>

#include <string>

#include "backends/terminal/input_parser.h"

namespace vorn::terminal {
namespace {

constexpr int all_colours = 1 << 24;

// The answers go through the real input parser, escape sequences and all, so finding them among
// the keys is tested together with reading them.
TEST(TerminalAnswers, TellTheClassAndTheColours) {
  struct Case {
    const char* what;
    // No more than the device attributes answers in the case's bytes, or a round would still be
    // awaited at the end.
    int rounds;  // asked before the answers came
    std::string answers;
    int device_class;
    int colours;
  };
  // In the case that ends at 256, 38:5:16 matches neither probe and only 38:5:123 counts. The
  // terminal that keeps no colour sends 1;2;3 without 38;2 before it, so those numbers alone must
  // not pass for a colour by value.
  const Case cases[] = {
      {"the device class of xterm", 1, "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", 64, 0},
      {"tmux's", 1, "\x1b[?1;2c", 1, 0},
      {"a class of no number", 1, "\x1b[?c", 1, 0},
      {"xterm's SGR state after a colour by value", 2,
       "\x1b[?64c\x1bP1$r0;38:2::1:2:3m\x1b\\\x1bP1$r0;38:5:123m\x1b\\\x1b[?64c", 64,
       all_colours},
      {"the same with semicolons and the validity digit of old xterms", 1,
       "\x1bP0$r0;38;2;1;2;3m\x1b\\\x1b[?62c", 62, all_colours},
      {"a colour by value turned into one of 256", 1,
       "\x1bP1$r0;38:5:16m\x1b\\\x1bP1$r0;38:5:123m\x1b\\\x1b[?64c", 64, 256},
      {"a terminal that keeps no colour", 1, "\x1bP1$r0;1;2;3m\x1b\\\x1bP1$r0m\x1b\\\x1b[?64c", 64,
       0},
      {"XTGETTCAP's RGB and colors", 1,
       "\x1bP1+r524742=382f382f38\x1b\\\x1bP1+r636f6c6f7273=323536\x1b\\\x1b[?65c", 65,
       all_colours},
      {"XTGETTCAP's colors alone", 1, "\x1bP1+r636f6c6f7273=323536\x1b\\\x1b[?65c", 65, 256},
      {"names it does not know", 1, "\x1bP0+r\x1b\\\x1bP0+r524742\x1b\\\x1b[?65c", 65, 0},
      {"the first class answered stays", 2, "\x1b[?64c\x1b[?1c", 64, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new parser for each case, since a class or colour count once heard would carry over into
    // the next.
    InputParser parser;
    for (int round = 0; round < c.rounds; ++round) parser.asked_round(10);
    KeyQueue keys;
    parser.read(c.answers, 0, keys);
    // No byte of an answer may reach the game as a key, even from replies that tell nothing.
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(parser.answers().device_class(), c.device_class);
    EXPECT_EQ(parser.answers().colours(), c.colours);
    EXPECT_FALSE(parser.answers().awaited());
  }
}

}  // namespace
}  // namespace vorn::terminal
