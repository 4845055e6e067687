// How long the game takes from its start to its first picture on a terminal that answers
// at once, beside plain ncurses drawing the same picture: each a fresh program on a
// pseudo-terminal of its own, in turn, from the fork to the last byte of the picture (the
// end of the output before the title's first pause).
//
//   first_picture [--runs N] [--game PROGRAM] [--one-cpu]
//
// --game: another build of the game, for a before. --one-cpu: every program on the
// processor the benchmark starts on, for a steadier figure on a shared machine.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "console/console.h"
#include "console/fixed_screens.h"
#include "console/random_source.h"
#include "curses_anchor.h"
#include "pty_console.h"
#include "testing/virtual_clock.h"

namespace vorn::bench {
namespace {

using steady = std::chrono::steady_clock;

// The output is over when nothing more comes for this long: the title then pauses a second.
constexpr int quiet_ms = 300;

// xterm's answers to the game's two rounds of questions, each closed by its device
// attributes.
const std::vector<std::string> answers{
    "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c",
    "\x1bP1$r0;38:2::1:2:3m\x1b\\\x1bP1$r0;38:5:123m\x1b\\\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c",
};

struct FirstPicture {
  Frame frame;
};

// Takes the first picture the title shows, and stops the title there.
class FirstShow final : public Display {
 public:
  void show(const Frame& frame) override { throw FirstPicture{frame}; }
};

class NoKeys final : public Keyboard {
 public:
  std::optional<Key> next_key() override { return std::nullopt; }
  void wait_for_key(double) override {}
  void sleep(double) override {}
};

Frame title_first_picture() {
  testing::VirtualClock clock;
  SeededRandom random;
  NoKeys keys;
  FirstShow display;
  Console console(keys, clock, random, display);
  try {
    console.set_text_mode();
    title_picture(console);
  } catch (const FirstPicture& first) {
    return first.frame;
  }
  return Frame{console.screen()};
}

// The plain program: curses set up on the terminal, the picture drawn, then nothing until
// the input ends.
[[noreturn]] void draw_with_curses() {
  use_utf8_locale();
  const Frame frame = title_first_picture();
  try {
    CursesAnchor curses(STDIN_FILENO, STDOUT_FILENO);
    curses.hide_cursor();
    curses.show(frame);
    char byte = 0;
    while (read(STDIN_FILENO, &byte, 1) > 0) {
    }
  } catch (...) {
  }
  _exit(0);
}

[[noreturn]] void start_on(int slave, const char* program, const char* argument) {
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  for (int fd : {STDIN_FILENO, STDOUT_FILENO}) dup2(slave, fd);
  close(slave);
  setenv("TERM", "xterm-256color", 1);
  unsetenv("COLORTERM");
  unsetenv("NO_COLOR");
  execl(program, program, argument, static_cast<char*>(nullptr));
  _exit(127);
}

// Microseconds from the fork to the last byte of the first picture; the terminal answers
// every round of questions at once.
double first_picture_micros(const char* program, const char* argument) {
  const PtyEnds pty = open_pty(25, 80);
  const auto start = steady::now();
  const pid_t child = fork();
  if (child == 0) {
    close(pty.master);
    start_on(pty.slave, program, argument);
  }
  close(pty.slave);
  std::string heard;
  std::size_t rounds = 0;
  auto last = start;
  for (;;) {
    pollfd output{pty.master, POLLIN, 0};
    if (poll(&output, 1, quiet_ms) <= 0) break;
    char buffer[65536];
    const ssize_t n = read(pty.master, buffer, sizeof buffer);
    if (n <= 0) break;
    last = steady::now();
    heard.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t at; rounds < answers.size() && (at = heard.find("\x1b[c")) != std::string::npos;) {
      heard.erase(0, at + 3);
      const std::string& answer = answers[rounds++];
      if (write(pty.master, answer.data(), answer.size()) < 0) break;
    }
  }
  kill(child, SIGTERM);
  for (char buffer[4096]; read(pty.master, buffer, sizeof buffer) > 0;) {
  }
  close(pty.master);
  waitpid(child, nullptr, 0);
  return std::chrono::duration<double, std::micro>(last - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

int run(int runs, const char* program, const char* self) {
  std::vector<double> game;
  std::vector<double> curses;
  for (int i = 0; i < runs; ++i) {
    game.push_back(first_picture_micros(program, nullptr));
    curses.push_back(first_picture_micros(self, "--draw-with-curses"));
  }
  std::printf("%d starts each, from the fork to the last byte of the first picture, in ms\n",
              runs);
  std::printf("  %-44s median %7.2f   fastest %7.2f\n", "the game (drvorn), answered at once",
              median(game) / 1000, *std::min_element(game.begin(), game.end()) / 1000);
  std::printf("  %-44s median %7.2f   fastest %7.2f\n", "plain ncurses drawing the same picture",
              median(curses) / 1000, *std::min_element(curses.begin(), curses.end()) / 1000);
  std::printf("  the game against plain ncurses: %.3fx\n", median(game) / median(curses));
  return 0;
}

}  // namespace
}  // namespace vorn::bench

int main(int argc, char** argv) {
  int runs = 20;
  const char* game = VORN_GAME;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--draw-with-curses") vorn::bench::draw_with_curses();
    if (option == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (option == "--game" && i + 1 < argc) {
      game = argv[++i];
    } else if (option == "--one-cpu") {
      vorn::bench::keep_to_this_processor();
    } else {
      std::fprintf(stderr, "usage: first_picture [--runs N] [--game PROGRAM] [--one-cpu]\n");
      return 2;
    }
  }
  return vorn::bench::run(runs, game, "/proc/self/exe");
}
