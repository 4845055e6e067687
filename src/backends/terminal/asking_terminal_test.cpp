// The terminal asked at start what it shows beyond its description, on a pty where the
// test plays the terminal: answered, answered in part, unanswered, and answered late.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <poll.h>
#include <unistd.h>

#include "console/key.h"
#include "backends/terminal/curses_terminal.h"
#include "testing/terminal/pty_terminal_fixture.h"

namespace vorn::terminal {
namespace {

// How an emulator answers each round of questions, in order; a round it does not answer
// has no entry.
struct Emulator {
  std::vector<std::string> answers;
};

const Emulator xterm_379{{
    "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c",
    // No XTGETTCAP, but its SGR state read back holds the colour by value.
    "\x1bP1$r0;38:2::1:2:3m\x1b\\\x1bP1$r0;38:5:123m\x1b\\\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c",
}};

class AskingTerminal : public PtyTerminal {
 protected:
  void TearDown() override {
    stop_ = true;
    if (emulator_.joinable()) emulator_.join();
    PtyTerminal::TearDown();
  }

  // Plays the emulator on the master side while the terminal opens: each round ends with
  // the device attributes question, and is answered by the next of `answers`.
  void answer_with(Emulator emulator) {
    emulator_ = std::thread([this, emulator] {
      std::string heard;
      std::size_t rounds = 0;
      while (!stop_ && rounds < emulator.answers.size()) {
        pollfd output{master_, POLLIN, 0};
        if (poll(&output, 1, 10) <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) continue;
        heard.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = heard.find("\x1b[c")) != std::string::npos;) {
          rounds_heard_.push_back(heard.substr(0, end + 3));
          heard.erase(0, end + 3);
          const std::string& answer = emulator.answers[rounds++];
          if (write(master_, answer.data(), answer.size()) != static_cast<ssize_t>(answer.size()))
            return;
          if (rounds == emulator.answers.size()) break;
        }
      }
    });
  }

  CursesTerminal& open_asking(const char* type, double wait) {
    CursesTerminal& terminal =
        open_with({.type = type, .ask_terminal = true, .answer_wait = wait});
    stop_ = true;
    if (emulator_.joinable()) emulator_.join();
    return terminal;
  }

  // The keys the terminal hands over once `typed` has come, up to its Enter.
  std::vector<Key> keys_after(CursesTerminal& terminal, std::string_view typed) {
    type(typed);
    std::vector<Key> keys;
    while (keys.empty() || keys.back() != key::enter) {
      terminal.wait_for_key(forever);
      while (auto key = terminal.next_key()) keys.push_back(*key);
    }
    return keys;
  }

  std::thread emulator_;
  std::atomic<bool> stop_ = false;
  std::vector<std::string> rounds_heard_;
};

const std::vector<Key> typed_abc{Key(U'a'), Key(U'b'), Key(U'c'), key::enter};

TEST_F(AskingTerminal, XtermAtItsOwnEightColoursGetsThePCsExactColours) {
  answer_with(xterm_379);
  CursesTerminal& terminal = open_asking("xterm", 30);
  EXPECT_EQ(terminal.colour_depth(), ColourDepth::direct);
  ASSERT_EQ(rounds_heard_.size(), 2u);
  EXPECT_NE(rounds_heard_[1].find("\x1bP$qm"), std::string::npos) << printable(rounds_heard_[1]);

  Screen screen;
  write_row(screen, 1, U"Magic Code", Colour::light_red);
  terminal.show(Frame{screen});
  const std::string bytes = drain();
  EXPECT_NE(bytes.find("\x1b[38;2;255;85;85mMagic"), std::string::npos) << printable(bytes);
  EXPECT_NE(bytes.find("\x1b[48;2;0;0;0m"), std::string::npos) << "on black: " << printable(bytes);
  EXPECT_EQ(keys_after(terminal, "abc\r"), typed_abc) << "no answer is left over as keys";
}

TEST_F(AskingTerminal, ATerminalOf256ColoursItSaysItTakes) {
  answer_with({{"\x1b[?62;22c", "\x1bP1$r0;38:5:16m\x1b\\\x1bP1$r0;38:5:123m\x1b\\\x1b[?62;22c"}});
  CursesTerminal& terminal = open_asking("xterm", 30);
  EXPECT_EQ(terminal.colour_depth(), ColourDepth::cube);
  Screen screen;
  write_row(screen, 1, U"Magic Code", Colour::light_red);
  terminal.show(Frame{screen});
  const std::string bytes = drain();
  EXPECT_NE(bytes.find("\x1b[38;5;203mMagic"), std::string::npos) << printable(bytes);
}

// The device attributes close each round: a terminal that answers them and nothing else
// is not waited for to the end of the limit, which here would outlast the test.
TEST_F(AskingTerminal, AnsweringOnlyTheDeviceAttributesEndsTheWaitAtOnce) {
  answer_with({{"\x1b[?65;1;9c", "\x1b[?65;1;9c"}});
  constexpr std::chrono::seconds limit{60};
  const auto before = std::chrono::steady_clock::now();
  CursesTerminal& terminal = open_asking("xterm", limit.count());
  const auto took = std::chrono::steady_clock::now() - before;
  EXPECT_LT(took, limit) << "the first picture waited for its limit";
  EXPECT_EQ(rounds_heard_.size(), 2u);
  EXPECT_EQ(terminal.colour_depth(), ColourDepth::eight) << "as its description has it";
  EXPECT_EQ(keys_after(terminal, "abc\r"), typed_abc);
}

// Of the VT100 class (as tmux and rxvt-unicode answer), a terminal may print a control
// string it does not know: it hears no more than the first round.
TEST_F(AskingTerminal, ATerminalOfTheVT100ClassIsAskedNothingMore) {
  answer_with({{"\x1b[?1;2c"}});
  CursesTerminal& terminal = open_asking("xterm-256color", 30);
  ASSERT_EQ(rounds_heard_.size(), 1u);
  EXPECT_EQ(rounds_heard_[0].find("\x1bP"), std::string::npos);
  EXPECT_EQ(opened_.find("\x1bP"), std::string::npos) << printable(opened_);
  EXPECT_EQ(terminal.colour_depth(), ColourDepth::cube);
}

// The terminal answers only once the first picture is out, as over a slow link: the game
// never waited for it, and its answers, known among the keys, bring the colours it says.
TEST_F(AskingTerminal, ALateAnswerSwitchesTheColoursAndTheScreenIsDrawnAgain) {
  CursesTerminal& terminal = open_with({.type = "xterm", .ask_terminal = true});
  EXPECT_NE(opened_.find(first_round), std::string::npos);
  EXPECT_EQ(opened_.find("\x1bP"), std::string::npos) << "no second round without a first answer";
  Screen screen;
  write_row(screen, 1, U"Magic Code", Colour::light_red);
  terminal.show(Frame{screen});
  EXPECT_EQ(terminal.colour_depth(), ColourDepth::eight);
  EXPECT_EQ(shown(0, 0), (ShownCell{.ch = U'M', .colour = 1, .bold = true}));

  type(xterm_379.answers[0] + "a");
  EXPECT_EQ(keys_taken(terminal, 1), std::vector<Key>{Key(U'a')});
  const std::string asked = drain();
  EXPECT_NE(asked.find("\x1bP$qm"), std::string::npos) << "a second round: " << printable(asked);
  EXPECT_EQ(terminal.colour_depth(), ColourDepth::eight) << "the class of a terminal is no colour";
  // The round reset the pen, the black background with it; the row's colour is no new
  // one, so it brings no reset of its own.
  write_row(screen, 2, U"Enter your name:", Colour::light_red);
  terminal.show(Frame{screen});
  const std::string between = drain();
  EXPECT_EQ(shown_background(1, 0), 0) << printable(between);

  type(xterm_379.answers[1] + "b\r");
  EXPECT_EQ(keys_taken(terminal, 2), (std::vector<Key>{Key(U'b'), key::enter}));
  EXPECT_EQ(terminal.colour_depth(), ColourDepth::direct);
  const std::string again = drain();
  EXPECT_NE(again.find("\x1b[38;2;255;85;85mMagic"), std::string::npos) << printable(again);
  for (const int column : {0, 4, 6, 9}) {
    SCOPED_TRACE(column);
    EXPECT_EQ(shown(0, column).colour, 0xff5555) << "the whole screen drawn again";
    EXPECT_FALSE(shown(0, column).bold);
  }
  std::string why;
  EXPECT_TRUE(everything_on_black(again, why)) << why << ": " << printable(again);
}

TEST_F(AskingTerminal, UnansweredTheGameGoesOnWithTheDescriptionAndLateAnswersAreNotTyped) {
  CursesTerminal& terminal = open_with({.type = "xterm", .ask_terminal = true});
  EXPECT_EQ(terminal.colour_depth(), ColourDepth::eight);
  // A VT100's answer comes in the middle of typing, split over reads.
  type("a\x1b[?1;");
  std::vector<Key> keys;
  terminal.wait_for_key(forever);
  while (const auto key = terminal.next_key()) keys.push_back(*key);
  for (const Key key : keys_after(terminal, "2cbc\r")) keys.push_back(key);
  EXPECT_EQ(keys, typed_abc);
  EXPECT_EQ(drain().find("\x1bP"), std::string::npos) << "no second round to a VT100";
  EXPECT_EQ(terminal.colour_depth(), ColourDepth::eight) << "the answer brings no colours";
  // The rounds are over: the Esc key is a key again at once.
  EXPECT_EQ(keys_after(terminal, "\x1b\r"),
            (std::vector<Key>{key::escape, key::enter}));
}

// Esc P typed while answers may still come (Alt+Shift+P) begins what could be one: the keys
// come, as they were typed, when the time for answers ends, with nothing more typed.
TEST_F(AskingTerminal, KeysHeldAsTheStartOfAnAnswerComeWhenTheTimeForAnswersEnds) {
  CursesTerminal& terminal =
      open_with({.type = "xterm", .ask_terminal = true, .answer_wait = 0, .late_answers = 0.2});
  type("\x1bPq");
  const auto before = std::chrono::steady_clock::now();
  terminal.wait_for_key(std::chrono::duration<double>(patience).count());
  EXPECT_LT(std::chrono::steady_clock::now() - before, patience) << "the wait missed the time";
  EXPECT_EQ(keys_taken(terminal, 3),
            (std::vector<Key>{key::escape, Key(U'P'), Key(U'q')}));
}

// Past the time for answers, one that comes whole is still known, dropped and heeded: a
// terminal over a link that stalled answers its first round late, hears the second then,
// and the colours it names switch the terminal's.
TEST_F(AskingTerminal, AnswersAfterTheirTimeAreNeverTypedAndStillHeeded) {
  CursesTerminal& terminal =
      open_with({.type = "xterm", .ask_terminal = true, .answer_wait = 0, .late_answers = 0});
  type("a" + xterm_379.answers[0] + "b");
  EXPECT_EQ(keys_taken(terminal, 2), (std::vector<Key>{Key(U'a'), Key(U'b')}));
  EXPECT_NE(drain().find("\x1bP$qm"), std::string::npos) << "the second round, late";
  EXPECT_EQ(keys_after(terminal, xterm_379.answers[1] + "c\r"),
            (std::vector<Key>{Key(U'c'), key::enter}));
  EXPECT_EQ(terminal.colour_depth(), ColourDepth::direct);
}

// No colours described, or direct ones announced: no answer could bring more.
TEST_F(AskingTerminal, NothingIsAskedWhereNoAnswerCouldBringMore) {
  for (const auto& [type, announced] : {std::pair{"vt100", ""}, std::pair{"xterm", "truecolor"}}) {
    SCOPED_TRACE(type);
    open_with({.type = type, .announced_colours = announced, .ask_terminal = true,
               .answer_wait = 30});
    EXPECT_EQ(opened_.find(first_round), std::string::npos) << printable(opened_);
    terminal_.reset();
  }
}

}  // namespace
}  // namespace vorn::terminal
