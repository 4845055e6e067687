// How the terminal back-end waits: until a key, a signal, the end of the wait or the
// terminal gone, asleep in the system meanwhile; standing still while it is too small.
#include "backends/terminal/curses_terminal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "testing/terminal/pty_terminal_fixture.h"
#include "backends/terminal/signals.h"

namespace vorn::terminal {
namespace {

using namespace std::chrono_literals;
using steady = std::chrono::steady_clock;

double seconds_since(steady::time_point start) {
  return std::chrono::duration<double>(steady::now() - start).count();
}

// A wait long enough that its end shows what ended it: a key, a signal, the terminal gone.
constexpr double long_wait = 60;

// Whether a thread of this process is asleep in the terminal's waits (ppoll), as the
// system tells it.
bool waiting_in_ppoll(pid_t thread) {
  std::ifstream call("/proc/self/task/" + std::to_string(thread) + "/syscall");
  long number = -1;
  return call >> number && number == SYS_ppoll;
}

// Runs `act` on a thread of its own once the thread that made it is asleep in one of the
// terminal's waits, and at least `after` from now; never once the test has gone on past
// it. The thread takes no signals, so a signal sent to the process goes to the waiting
// test thread.
class WhileWaiting {
 public:
  template <typename Act>
  explicit WhileWaiting(Act act, std::chrono::milliseconds after = 0ms)
      : thread_([this, waiter = static_cast<pid_t>(syscall(SYS_gettid)),
                 from = steady::now() + after, act] {
          sigset_t all;
          sigfillset(&all);
          pthread_sigmask(SIG_BLOCK, &all, nullptr);
          const auto give_up = steady::now() + patience;
          while (!gone_on_) {
            if (steady::now() >= from && waiting_in_ppoll(waiter)) {
              acted_ = true;
              act();
              return;
            }
            if (steady::now() >= give_up) {
              ADD_FAILURE() << "the test's thread never waited in the terminal";
              return;
            }
            std::this_thread::sleep_for(1ms);  // how often it looks
          }
        }) {}
  ~WhileWaiting() {
    gone_on_ = true;
    thread_.join();
  }

  bool acted() const { return acted_; }

 private:
  std::atomic<bool> gone_on_ = false;
  std::atomic<bool> acted_ = false;
  std::thread thread_;
};

TEST_F(PtyTerminal, KeyWaitEndsWhenAKeyArrivesAndSleepKeepsKeysWaiting) {
  CursesTerminal& terminal = open();
  {
    const auto start = steady::now();
    WhileWaiting press([this] { type("x"); });
    terminal.wait_for_key(long_wait);
    EXPECT_LT(seconds_since(start), long_wait) << "the key did not end the wait";
    EXPECT_TRUE(press.acted());
  }
  {
    const auto start = steady::now();
    WhileWaiting press([this] { type("y"); });
    terminal.sleep(0.3);
    EXPECT_GE(seconds_since(start), 0.3);  // a key does not cut a sleep short
  }
  EXPECT_EQ(terminal.next_key(), Key(U'x'));
  EXPECT_EQ(terminal.next_key(), Key(U'y'));
  EXPECT_EQ(terminal.next_key(), std::nullopt);

  const auto start = steady::now();
  terminal.wait_for_key(0.2);
  EXPECT_GE(seconds_since(start), 0.2);
}

TEST_F(PtyTerminal, ClosedTerminalEndsTheWaitsAtOnce) {
  CursesTerminal& terminal = open();
  close(master_);
  master_ = -1;
  const auto start = steady::now();
  EXPECT_THROW(terminal.wait_for_key(forever), InputClosed);
  EXPECT_THROW(terminal.sleep(long_wait), InputClosed);
  EXPECT_LT(seconds_since(start), long_wait) << "the sleep ran its time";
}

TEST_F(PtyTerminal, StopSignalsEndTheWaits) {
  SignalHandlers handlers;
  CursesTerminal& terminal = open();
  raise(SIGINT);  // noted before the wait begins
  try {
    terminal.wait_for_key(10);
    ADD_FAILURE() << "the wait went on";
  } catch (const Interrupted& stop) {
    EXPECT_EQ(stop.signal, SIGINT);
  }

  const auto start = steady::now();
  WhileWaiting terminate([] { kill(getpid(), SIGTERM); });
  try {
    terminal.sleep(long_wait);
    ADD_FAILURE() << "the sleep went on";
  } catch (const Interrupted& stop) {
    EXPECT_EQ(stop.signal, SIGTERM);
  }
  EXPECT_LT(seconds_since(start), long_wait) << "the sleep ran its time";
}

TEST_F(PtyTerminal, SmallTerminalShowsANoticeAndTheGameWaitsUntilItIsEnlarged) {
  SignalHandlers handlers;
  resize_pty(20, 60);
  CursesTerminal& terminal = open();
  ASSERT_FALSE(terminal.layout().fits);
  Screen screen;
  write_row(screen, 1, U"MERLIN: What is your name?", Colour::light_magenta);
  terminal.show(Frame{screen});
  EXPECT_NE(shown_text(9, 0, 60).find("at least 80x24"), std::string::npos);

  type("q");  // nobody can see what this would answer
  // Enlarged once the sleep's own time is over: until then it must have gone on waiting.
  WhileWaiting enlarge(
      [this] {
        resize_pty(25, 80);
        kill(getpid(), SIGWINCH);
      },
      200ms);
  terminal.sleep(0.05);
  EXPECT_TRUE(enlarge.acted()) << "the sleep ended while the terminal was too small";
  EXPECT_TRUE(terminal.layout().fits);
  EXPECT_EQ(shown_text(0, 0, 26), "MERLIN: What is your name?");
  EXPECT_EQ(terminal.next_key(), std::nullopt);
}

}  // namespace
}  // namespace vorn::terminal
