// The terminal back-end on a pseudo-terminal: what it draws, what it sends, how it waits.
#include "console/terminal/curses_terminal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <csignal>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include "console/keys.h"
#include "console/terminal/pty_terminal_fixture.h"
#include "console/terminal/signals.h"
#include "console/utf8.h"
#include "testing/rig.h"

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

TEST_F(PtyTerminal, ShowsTheModelWithThePalettesColours) {
  struct Case {
    const char* type;
    ColourDepth depth;
    ShownCell light_blue;
    ShownCell brown;
  };
  const std::vector<Case> cases{
      {"xterm-256color", ColourDepth::cube, {U'H', 63, false, false}, {U'E', 130, false, false}},
      {"xterm", ColourDepth::eight, {U'H', 4, true, false}, {U'E', 3, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CursesTerminal& terminal = open(c.type);
    EXPECT_EQ(terminal.colour_depth(), c.depth);
    Screen screen;
    write_row(screen, 3, U"HUGH: Zoë", 9);
    write_row(screen, 24, U"EXAMINER", 6);
    terminal.show(screen);

    EXPECT_EQ(shown_text(2, 0, 10), "HUGH: Zoë ");
    const ShownCell h = shown(2, 0);
    EXPECT_EQ(h.colour, c.light_blue.colour);
    EXPECT_EQ(h.bold, c.light_blue.bold);
    const ShownCell e = shown(23, 0);
    EXPECT_EQ(e.ch, c.brown.ch);
    EXPECT_EQ(e.colour, c.brown.colour);
    EXPECT_EQ(e.bold, c.brown.bold);
    EXPECT_NE(drain().find("Zo\xc3\xab"), std::string::npos);
    terminal_.reset();
  }
}

TEST_F(PtyTerminal, FramesTheCentredAreaInTheBorderColourWhereThereIsRoom) {
  resize_pty(30, 100);
  CursesTerminal& terminal = open();
  ASSERT_TRUE(terminal.layout().framed);
  Screen screen;
  screen.set_border(14);
  write_row(screen, 1, U"D R   V O R N", 14);
  terminal.show(screen);

  // The area starts at line 2, column 10; the frame is one cell around it.
  EXPECT_EQ(shown_text(2, 10, 13), "D R   V O R N");
  for (auto [line, column] : {std::pair{1, 9}, {1, 90}, {27, 9}, {27, 90}, {14, 9}, {14, 90}}) {
    SCOPED_TRACE(::testing::Message() << line << ", " << column);
    const ShownCell frame = shown(line, column);
    EXPECT_TRUE(frame.reverse);
    EXPECT_EQ(frame.colour, terminal_colour(14, ColourDepth::cube).colour);
  }
  EXPECT_FALSE(shown(0, 9).reverse);
  EXPECT_FALSE(shown(14, 8).reverse);

  screen.set_border(0);
  terminal.show(screen);
  EXPECT_FALSE(shown(1, 9).reverse);
}

TEST_F(PtyTerminal, ShowsRowsOneToTwentyFourOnAnEightyByTwentyFourTerminal) {
  resize_pty(24, 80);
  CursesTerminal& terminal = open();
  Screen screen;
  write_row(screen, 1, U"first", 7);
  write_row(screen, 24, U"last", 7);
  terminal.show(screen);
  EXPECT_EQ(shown_text(0, 0, 5), "first");
  EXPECT_EQ(shown_text(23, 0, 4), "last");
}

// Measured here: a full screen of coloured text goes out in about 2200 bytes, the scroll
// that follows in about 60 (a region over the text rows, one line feed at its bottom, the
// new row), and a show with nothing new in none.
TEST_F(PtyTerminal, SendsOnlyWhatChangedAndAScrollAsOneScroll) {
  CursesTerminal& terminal = open();
  Screen screen;
  for (int row = 1; row <= text_rows; ++row) {
    std::u32string text = U"Row " + decode_utf8(std::to_string(row)) + U": ";
    while (text.size() < screen_columns)
      text += static_cast<char32_t>(U'a' + (text.size() + row) % 26);
    write_row(screen, row, text, row % 15 + 1);
  }
  terminal.show(screen);
  const std::size_t full = drain().size();
  EXPECT_GT(full, 1900u);

  terminal.show(screen);
  EXPECT_LE(drain().size(), 8u);

  screen.scroll_text_rows();
  write_row(screen, 24, U"The new bottom row", 14);
  terminal.show(screen);
  const std::size_t scroll = drain().size();
  EXPECT_LT(scroll, 100u) << "a scroll cost " << scroll << " bytes; the full screen " << full;
  EXPECT_EQ(shown_text(0, 0, 7), "Row 2: ");
  EXPECT_EQ(shown_text(23, 0, 18), "The new bottom row");
}

// Every cell goes out in a colour of its own on black, light grey included: curses' normal
// pair would show the terminal's own background, white on a light theme.
TEST_F(PtyTerminal, EverythingIsDrawnOnBlackWhateverTheTerminalsOwnBackground) {
  CursesTerminal& terminal = open();
  Screen screen;
  terminal.place_cursor(2, 1);
  terminal.show(screen);
  // The colours set stay set from one show to the next: follow them from the first one.
  std::string bytes = drain();

  write_row(screen, 1, U"Press Enter", 7);
  write_row(screen, 2, U"MERLIN: What is your name?", 13);
  for (int column = 1; column <= 21; ++column)
    screen.at(3, column) = Cell{U'-', column % 2 == 0 ? 8 : 7};
  for (int colour = 0; colour < 16; ++colour) screen.at(4, colour * 2 + 1) = Cell{U'#', colour};
  terminal.show(screen);
  bytes += drain();

  screen.at(5, 1) = Cell{U'4', 7};  // a grey key echoed
  terminal.place_cursor(5, 2);
  terminal.show(screen);
  bytes += drain();
  screen.scroll_text_rows();
  terminal.show(screen);
  bytes += drain();

  std::string why;
  EXPECT_TRUE(everything_on_black(bytes, why)) << why;
  EXPECT_EQ(shown(0, 0).colour, 207);  // MERLIN's light magenta, scrolled up a row
  EXPECT_EQ(shown(3, 0).colour, 248);  // the grey key
}

// Words in one colour go out as one run, blanks and all, and a key echoed costs little.
TEST_F(PtyTerminal, SendsALineOfWordsAsOneRunAndAKeyInAFewBytes) {
  CursesTerminal& terminal = open();
  Screen screen;
  write_row(screen, 1, U"SQUIRE: Your second objective", 14);
  terminal.place_cursor(2, 1);
  terminal.show(screen);
  EXPECT_NE(drain().find("SQUIRE: Your second objective"), std::string::npos);

  screen.at(2, 1) = Cell{U'4', 7};
  terminal.place_cursor(2, 2);
  terminal.show(screen);
  const std::string key = drain();
  EXPECT_LE(key.size(), 14u);  // its colour and the key; the cursor is already there
  EXPECT_EQ(shown(1, 0).colour, 248);
}

// A name in wide characters and combining marks: each character sent once, in its columns.
TEST_F(PtyTerminal, ShowsWideCharactersAndMarksWhereTheScreenHasThem) {
  CursesTerminal& terminal = open();
  EXPECT_EQ(terminal.width(U'\u6f22'), 2);
  EXPECT_EQ(terminal.width(U'\U0001F600'), 2);
  EXPECT_EQ(terminal.width(U'\u0301'), 0);
  EXPECT_EQ(terminal.width(U'\u00eb'), 1);
  Screen screen;
  write_row(screen, 3, U"Enter your name:W", 7);
  screen.put(3, 18, U'\u6f22', 7, 2);
  screen.put(3, 20, U'\U0001F600', 7, 2);
  screen.put(3, 22, U'e', 7);
  screen.add_mark(3, 22, U'\u0301');
  screen.put(3, 23, U'Z', 7);
  terminal.place_cursor(3, 24);
  terminal.show(screen);
  EXPECT_EQ(shown_text(2, 0, 23), "Enter your name:W\u6f22\U0001F600e\u0301Z");
  EXPECT_TRUE(shown(2, 17).wide);
  EXPECT_EQ(shown(2, 18).ch, U'\0');
  EXPECT_EQ(shown(2, 22).ch, U'Z');
  const std::string sent = drain();
  EXPECT_NE(sent.find("W\xe6\xbc\xa2\xf0\x9f\x98\x80" "e\xcc\x81Z"), std::string::npos)
      << printable(sent);

  // A narrow letter over half of the wide one: the screen blanks the other half.
  screen.put(3, 19, U'x', 7);
  terminal.show(screen);
  EXPECT_EQ(shown_text(2, 16, 7), "W x\U0001F600e\u0301Z");
}

// The console's screen after an item that wraps where a wide character would cross column
// 80, and scrolls on the last row: the terminal shows every cell as the screen has it.
TEST_F(PtyTerminal, AScreenOfWideCharactersAndMarksShowsCellForCell) {
  CursesTerminal& terminal = open();
  vorn::testing::Rig rig;
  const std::string item = std::string(79, 'a') + "\u6f22\u5b57\U0001F600e\u0301Z";
  rig.console.write_text(item);
  const Screen& screen = rig.console.screen();
  ASSERT_EQ(screen.at(2, 1).part, CellPart::left);
  terminal.show(screen);
  rig.console.locate(24, 1);
  rig.console.set_colour(14);
  rig.console.write_text(item);  // the rows move up one for its second row
  ASSERT_EQ(screen.at(1, 1).part, CellPart::left);
  terminal.show(screen);
  for (int row = 1; row <= 24; ++row)
    for (int column = 1; column <= screen_columns; ++column) {
      SCOPED_TRACE(::testing::Message() << row << ", " << column);
      const Cell& cell = screen.at(row, column);
      const ShownCell there = shown(row - 1, column - 1);
      EXPECT_EQ(there.ch, cell.ch);
      EXPECT_EQ(there.wide, cell.part == CellPart::left);
      if (cell.ch != U' ') {
        EXPECT_EQ(there.colour, terminal_colour(cell.colour, ColourDepth::cube).colour);
      }
    }
  EXPECT_EQ(shown_text(0, 0, 8), "\u6f22\u5b57\U0001F600e\u0301Z");
  EXPECT_EQ(shown_text(23, 0, 8), "\u6f22\u5b57\U0001F600e\u0301Z");
}

TEST_F(PtyTerminal, HandsOverKeysAsTheGameKnowsThem) {
  CursesTerminal& terminal = open();
  // a, é, Delete, Ctrl+H, left arrow, right arrow, Enter as CR and as LF, a tab, a wide
  // character, and a lone Esc last.
  type("a\xc3\xa9\x7f\x08\x1bOD\x1bOC\r\n\t\xe4\xb8\xad\x1b");
  const std::vector<std::string> expected{"a",
                                          "\xc3\xa9",
                                          std::string(key::backspace),
                                          std::string(key::backspace),
                                          std::string(key::left),
                                          std::string(key::enter),
                                          std::string(key::enter),
                                          "\xe4\xb8\xad",
                                          std::string(key::escape)};
  EXPECT_EQ(keys_taken(terminal, expected.size()), expected);
}

// A byte that is not text costs only itself, whatever else was typed or pasted with it;
// the plain C locale reads UTF-8 too.
TEST_F(PtyTerminal, ABadByteLosesOnlyItself) {
  struct Case {
    const char* locale;
    std::string typed;
    std::string keys;
  };
  const std::vector<Case> cases{
      {"C.UTF-8", "ab\xff" "cd ef", "abcd ef"},
      {"C.UTF-8", "Zo\xc3\xab\x80 \xc3\x85ngstr\xc3\xb6m", "Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m"},
      {"C", "Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m", "Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m"},
      {"C", "ab\xff" "cd ef", "abcd ef"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + ": " + c.typed);
    if (std::setlocale(LC_ALL, c.locale) == nullptr) GTEST_SKIP() << "no " << c.locale << " locale";
    CursesTerminal& terminal = open();
    type(c.typed);
    std::string keys;
    for (const std::string& key : keys_taken(terminal, decode_utf8(c.keys).size())) keys += key;
    EXPECT_EQ(keys, c.keys);
    terminal_.reset();
  }
}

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
  EXPECT_EQ(terminal.next_key(), "x");
  EXPECT_EQ(terminal.next_key(), "y");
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
  write_row(screen, 1, U"MERLIN: What is your name?", 13);
  terminal.show(screen);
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

TEST_F(PtyTerminal, LeavingPutsTheTerminalModesBack) {
  termios before{};
  ASSERT_EQ(tcgetattr(slave_, &before), 0);
  ASSERT_NE(before.c_lflag & ICANON, 0u);
  {
    CursesTerminal& terminal = open();
    terminal.show(Screen{});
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
    EXPECT_EQ(keys_taken(terminal, 1), std::vector<std::string>{"x"});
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

TEST_F(PtyTerminal, UnusableTerminalTypesGiveAClearError) {
  struct Case {
    const char* type;
    const char* says;
  };
  for (const Case& c : {Case{"no-such-terminal", "\"no-such-terminal\" is unknown"},
                        Case{"dumb", "cannot place the cursor"}}) {
    SCOPED_TRACE(c.type);
    try {
      open(c.type);
      ADD_FAILURE() << "the terminal opened";
    } catch (const TerminalError& error) {
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace vorn::terminal
