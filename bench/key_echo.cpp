// How long a typed key takes to come back as its echo, on real pseudo-terminals side by
// side: the game at a prompt, a plain ncurses getch/addch/refresh loop, a plain program
// that reads a key and writes its echo, and the kernel's own echo with nobody reading.
// Keys go to each in turn, a letter then a backspace, with a pause after each so that
// every program is asleep when its key comes.
//
//   key_echo [--keys N] [--rounds N] [--one-cpu]
//
// With --one-cpu every program runs on the processor the benchmark starts on, so that a
// shared machine moves none of them between processors in the middle of a key.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include "console/console.h"
#include "console/random_source.h"
#include "backends/terminal/curses_terminal.h"
#include "backends/terminal/signals.h"
#include "console/system_clock.h"
#include "curses_anchor.h"
#include "pty_console.h"

namespace vorn::bench {
namespace {

using steady = std::chrono::steady_clock;

[[noreturn]] void game_at_a_prompt(int slave) {
  try {
    terminal::SignalHandlers signals;  // as the game has them, waking its waits
    terminal::CursesTerminal terminal(
        {.input_fd = slave, .output_fd = slave, .type = "xterm-256color"});
    SystemClock clock;
    SeededRandom random;
    Console console(terminal, clock, random, terminal);
    console.set_text_mode();
    console.clear_screen();
    for (;;) console.read_line("What is your name");
  } catch (...) {
  }
  _exit(0);
}

[[noreturn]] void curses_echo_loop(int slave) {
  try {
    CursesAnchor curses(slave, slave);
    curses.echo_keys();
  } catch (...) {
  }
  _exit(0);
}

// The least a program can do: the terminal in the modes the game sets (no line editing,
// no echo), then a blocking read of what was typed and one write of its echo.
[[noreturn]] void plain_echo(int slave) {
  termios modes{};
  tcgetattr(slave, &modes);
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  tcsetattr(slave, TCSANOW, &modes);
  char typed[64];
  char echo[3 * sizeof typed];
  for (ssize_t n; (n = read(slave, typed, sizeof typed)) > 0;) {
    std::size_t length = 0;
    for (ssize_t i = 0; i < n; ++i) {
      if (typed[i] == '\x7f') {
        for (const char c : {'\b', ' ', '\b'}) echo[length++] = c;
      } else {
        echo[length++] = typed[i];
      }
    }
    if (write(slave, echo, length) < 0) break;
  }
  _exit(0);
}

struct Echoer {
  const char* name;
  PtyEnds pty;
  pid_t child = -1;
  std::vector<double> micros;
  double processor_start = 0;  // seconds of processor time when the first key went
  double processor_keys = 0;   // seconds of it spent over the keys
};

// The processor time a child has taken so far, user and system, to the nanosecond.
double processor_seconds(pid_t child) {
  clockid_t clock{};
  timespec taken{};
  if (child <= 0 || clock_getcpuclockid(child, &clock) != 0 || clock_gettime(clock, &taken) != 0)
    return 0;
  return static_cast<double>(taken.tv_sec) + 1e-9 * static_cast<double>(taken.tv_nsec);
}

// Everything that comes within `quiet_ms` of the last byte.
std::size_t drain(int master, int quiet_ms) {
  std::size_t bytes = 0;
  char buffer[4096];
  for (;;) {
    pollfd output{master, POLLIN, 0};
    if (poll(&output, 1, quiet_ms) <= 0) return bytes;
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) return bytes;
    bytes += static_cast<std::size_t>(n);
  }
}

// From the key written to the first byte of its echo read back.
double echo_micros(int master, char key) {
  const auto start = steady::now();
  if (write(master, &key, 1) != 1) return -1;
  pollfd output{master, POLLIN, 0};
  if (poll(&output, 1, 1000) <= 0) return -1;
  const double micros = std::chrono::duration<double, std::micro>(steady::now() - start).count();
  drain(master, 3);
  return micros;
}

double percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  return values[at];
}

// One round of `keys` keys, with every program started afresh; the game's median against the
// plain echo's.
double run(int keys) {
  std::vector<Echoer> echoers;
  for (const char* name : {"game at a prompt", "plain ncurses getch/addch/refresh",
                           "plain read/write echo", "kernel echo, nobody reading"})
    echoers.push_back({name, open_pty(25, 80), -1, {}});
  for (std::size_t i = 0; i < 3; ++i) {
    Echoer& echoer = echoers[i];
    echoer.child = fork();
    if (echoer.child == 0) {
      for (const Echoer& other : echoers) close(other.pty.master);
      if (i == 0) game_at_a_prompt(echoer.pty.slave);
      if (i == 1) curses_echo_loop(echoer.pty.slave);
      plain_echo(echoer.pty.slave);
    }
  }
  for (Echoer& echoer : echoers) drain(echoer.pty.master, 300);
  for (Echoer& echoer : echoers) echoer.processor_start = processor_seconds(echoer.child);

  for (int key = 0; key < keys; ++key)
    for (Echoer& echoer : echoers) {
      const double micros = echo_micros(echoer.pty.master, key % 2 == 0 ? 'a' : '\x7f');
      if (micros >= 0) echoer.micros.push_back(micros);
    }

  for (Echoer& echoer : echoers)
    echoer.processor_keys = processor_seconds(echoer.child) - echoer.processor_start;

  std::printf("%d keys each, from the key written to its echo read back, in microseconds\n",
              keys);
  for (Echoer& echoer : echoers) {
    std::printf("  %-36s median %7.1f   p10 %7.1f   p90 %7.1f   (%zu echoed)\n", echoer.name,
                percentile(echoer.micros, 0.5), percentile(echoer.micros, 0.1),
                percentile(echoer.micros, 0.9), echoer.micros.size());
  }
  const double game = percentile(echoers[0].micros, 0.5);
  const double plain = percentile(echoers[2].micros, 0.5);
  const double against_plain = plain > 0 ? game / plain : 0;
  std::printf("  the game against the plain read/write echo: %.3fx\n", against_plain);
  // The processor time each program took over the keys alone, and in all, its start included.
  for (Echoer& echoer : echoers) {
    if (echoer.child > 0)
      std::printf("  %-36s processor time %7.1f us a key, the start left out\n", echoer.name,
                  1e6 * echoer.processor_keys /
                      static_cast<double>(std::max<std::size_t>(echoer.micros.size(), 1)));
  }
  for (Echoer& echoer : echoers) {
    close(echoer.pty.master);
    rusage usage{};
    if (echoer.child > 0 && wait4(echoer.child, nullptr, 0, &usage) == echoer.child) {
      const double micros = 1e6 * static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                            static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
      std::printf("  %-36s processor time %7.1f us a key\n", echoer.name,
                  micros / static_cast<double>(std::max<std::size_t>(echoer.micros.size(), 1)));
    }
    close(echoer.pty.slave);
  }
  return against_plain;
}

}  // namespace
}  // namespace vorn::bench

int main(int argc, char** argv) {
  int keys = 2000;
  int rounds = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--keys" && i + 1 < argc) {
      keys = std::max(2, std::atoi(argv[++i]));
    } else if (option == "--rounds" && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (option == "--one-cpu") {
      vorn::bench::keep_to_this_processor();
    } else {
      std::fprintf(stderr, "usage: key_echo [--keys N] [--rounds N] [--one-cpu]\n");
      return 2;
    }
  }
  vorn::bench::use_utf8_locale();
  // Each program has its own luck of the machine for as long as it runs: rounds of fresh
  // programs, and the median of their ratios, take most of that out.
  std::vector<double> ratios;
  for (int round = 0; round < rounds; ++round) ratios.push_back(vorn::bench::run(keys));
  if (rounds > 1) {
    std::sort(ratios.begin(), ratios.end());
    std::printf("the game against the plain read/write echo over %d rounds: median %.3fx, from %.3fx to %.3fx\n",
                rounds, ratios[ratios.size() / 2], ratios.front(), ratios.back());
  }
  return 0;
}
