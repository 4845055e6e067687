// The terminal's modes: the shell's back on leaving, flow control off while the game runs,
// and a clear error for a terminal the game cannot use.
#include "backends/terminal/curses_terminal.h"

#include <gtest/gtest.h>

#include <string>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "testing/terminal/pty_terminal_fixture.h"

namespace vorn::terminal {
namespace {

TEST_F(PtyTerminal, LeavingPutsTheTerminalModesBack) {
  termios before{};
  ASSERT_EQ(tcgetattr(slave_, &before), 0);
  ASSERT_NE(before.c_lflag & ICANON, 0u);
  {
    CursesTerminal& terminal = open();
    terminal.show(Frame{Screen{}});
    termios during{};
    tcgetattr(slave_, &during);
    EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u);
    terminal_.reset();
  }
  termios after{};
  tcgetattr(slave_, &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
}

// Ctrl+S reaches the game (which ignores it) instead of freezing the screen; the terminal's
// own flow control setting is back afterwards, on or off.
TEST_F(PtyTerminal, FlowControlIsOffWhileTheGameRuns) {
  for (const bool flow_control : {true, false}) {
    SCOPED_TRACE(flow_control ? "flow control on before" : "flow control off before");
    termios before{};
    ASSERT_EQ(tcgetattr(slave_, &before), 0);
    if (flow_control) before.c_iflag |= IXON;
    else before.c_iflag &= ~static_cast<tcflag_t>(IXON);
    ASSERT_EQ(tcsetattr(slave_, TCSANOW, &before), 0);

    CursesTerminal& terminal = open();
    termios during{};
    tcgetattr(slave_, &during);
    EXPECT_EQ(during.c_iflag & IXON, 0u);
    type("\x13x");  // Ctrl+S, then a key
    EXPECT_EQ(keys_taken(terminal, 1), std::vector<Key>{Key(U'x')});
    // A write to a stopped terminal would wait for Ctrl+Q: this one says so instead.
    const int flags = fcntl(slave_, F_GETFL);
    fcntl(slave_, F_SETFL, flags | O_NONBLOCK);
    EXPECT_EQ(write(slave_, "!", 1), 1) << "Ctrl+S stopped the output";
    fcntl(slave_, F_SETFL, flags);
    EXPECT_EQ(drain(), "!");
    type("\x11");  // Ctrl+Q, in case it did stop: leaving waits for the output to drain
    terminal_.reset();

    termios after{};
    tcgetattr(slave_, &after);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
  }
}

// A type unknown here, or none, is an error; one that cannot place the cursor takes lines
// of text instead. Either way nothing has been sent and the modes are as they were.
TEST_F(PtyTerminal, UnusableTerminalTypesGiveAClearErrorAndLeaveTheTerminalAlone) {
  struct Case {
    const char* type;
    const char* says;
    bool lines_will_do;
  };
  for (const Case& c : {Case{"no-such-terminal", "\"no-such-terminal\" is unknown", false},
                        Case{"", "TERM is not set", false},
                        Case{"dumb", "cannot place the cursor", true}}) {
    SCOPED_TRACE(c.type);
    termios before{};
    tcgetattr(slave_, &before);
    try {
      open_with({.type = c.type});
      ADD_FAILURE() << "the terminal opened";
    } catch (const TerminalError& error) {
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
      EXPECT_EQ(dynamic_cast<const CannotPlaceCursor*>(&error) != nullptr, c.lines_will_do);
    }
    EXPECT_EQ(drain(), "");
    termios after{};
    tcgetattr(slave_, &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
  }
}

}  // namespace
}  // namespace vorn::terminal
