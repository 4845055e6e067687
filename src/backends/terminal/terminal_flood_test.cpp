// Floods of input on a real pseudo-terminal: keys, a paste of lines, a terminal that never
// stops answering. The game's memory stays within a terminal's type-ahead, it goes on
// drawing, and Ctrl+C, SIGTERM and SIGHUP end it within a second.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "backends/terminal/curses_terminal.h"
#include "backends/terminal/signals.h"
#include "console/console.h"
#include "console/random_source.h"
#include "console/system_clock.h"
#include "testing/terminal/pty_terminal_fixture.h"
#include "testing/terminal/xterm_model.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of what is allocated (its sanitizer/allocator_interface.h).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace vorn::terminal {
namespace {

using steady = std::chrono::steady_clock;

// Under AddressSanitizer freed memory is kept a while, to catch a use of it, and counts in
// the process's size: there the game's memory is what it has allocated, which the game
// below shows beside its round.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
long allocated_kb() { return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024); }
#else
constexpr bool sanitized = false;
long allocated_kb() { return 0; }
#endif

constexpr std::size_t flood_bytes = 2 << 20;
constexpr long most_growth_kb = 4 << 10;  // what the game's memory may grow by meanwhile
constexpr std::chrono::seconds time_to_end{1};

// What the game does while the flood comes: asks for lines, or pauses, a round at a time,
// each round shown at the top of the screen.
enum class Game { prompts, pauses };

[[noreturn]] void play(int slave, Game game, bool ask) {
  int status = 1;
  try {
    SignalHandlers handlers;
    CursesTerminal terminal({.input_fd = slave, .output_fd = slave, .type = "xterm-256color",
                             .announced_colours = "", .no_colour = "", .ask_terminal = ask,
                             .answer_wait = 0});
    SystemClock clock;
    SeededRandom random;
    Console console(terminal, clock, random, terminal);
    for (long round = 1;; ++round) {
      console.locate(1, 1);
      console.write_text("round " + std::to_string(round) + "   ");
      if (sanitized) console.write_text("heap " + std::to_string(allocated_kb()) + "   ");
      if (game == Game::prompts) {
        console.locate(3, 1);
        console.read_line("Enter your name:");
      } else {
        console.pause_for(0.01);
      }
    }
  } catch (const Interrupted& stop) {
    status = 128 + stop.signal;
  } catch (const InputClosed&) {
    status = 0;
  } catch (...) {
  }
  _exit(status);
}

long status_kb(pid_t pid, std::string_view field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field)) return std::stol(line.substr(field.size()));
  return -1;
}

// How much of the output is whole sequences, so that the model never takes one cut short.
std::size_t whole_part(std::string_view bytes) {
  const std::size_t escape = bytes.rfind('\x1b');
  if (escape == std::string_view::npos) return bytes.size();
  const std::string_view rest = bytes.substr(escape + 1);
  if (rest.empty()) return escape;
  if (rest[0] == '[') {
    for (const char c : rest.substr(1))
      if (c >= 0x40 && c <= 0x7e) return bytes.size();
    return escape;
  }
  if (rest[0] == '(' || rest[0] == ')') return rest.size() > 1 ? bytes.size() : escape;
  return bytes.size();
}

class FloodedGame {
 public:
  FloodedGame(Game game, bool ask) {
    winsize size{.ws_row = 25, .ws_col = 80, .ws_xpixel = 0, .ws_ypixel = 0};
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      close(master_);
      // The pty is the game's controlling terminal, so that Ctrl+C typed there is SIGINT.
      setsid();
      ioctl(slave, TIOCSCTTY, 0);
      play(slave, game, ask);
    }
    close(slave);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    exited_ = static_cast<int>(syscall(SYS_pidfd_open, child_, 0));
  }

  ~FloodedGame() {
    if (child_ > 0 && !ended_) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (exited_ >= 0) close(exited_);
    if (master_ >= 0) close(master_);
  }

  bool started() const { return child_ > 0 && exited_ >= 0; }
  pid_t pid() const { return child_; }

  // The round shown at the top of the screen; 0 before the first.
  long round() const { return number_after("round "); }

  // The game's memory in kB: what it has allocated where it shows it, else its peak size.
  long memory_kb() const { return sanitized ? number_after("heap ") : status_kb(child_, "VmHWM:"); }

  // Reads what the game shows and, with `flood` not empty, writes it again and again as
  // fast as the terminal takes it, until `done` holds or the game ends; false when the
  // patience of the tests runs out first.
  template <typename Done>
  bool run(std::string_view flood, Done done) {
    const auto give_up = steady::now() + patience;
    std::size_t offset = 0;  // into the flood, which starts afresh
    while (!done()) {
      if (ended_ || steady::now() >= give_up) return false;
      pollfd polled[2] = {{master_, static_cast<short>(POLLIN | (flood.empty() ? 0 : POLLOUT)), 0},
                          {exited_, POLLIN, 0}};
      poll(polled, 2, 1000);
      if ((polled[0].revents & POLLIN) != 0) take_output();
      if ((polled[0].revents & POLLOUT) != 0) {
        const std::string_view left = flood.substr(offset % flood.size());
        const ssize_t n = write(master_, left.data(), left.size());
        if (n > 0) {
          offset += static_cast<std::size_t>(n);
          written_ += static_cast<std::size_t>(n);
        }
      }
      if ((polled[1].revents & POLLIN) != 0) reap();
    }
    return true;
  }

  std::size_t written() const { return written_; }
  bool ended() const { return ended_; }
  int exit_status() const { return status_; }

 private:
  long number_after(std::string_view label) const {
    std::string text;
    for (int column = 0; column < 80; ++column) {
      const char32_t ch = seen_.at(0, column).cell.ch;
      text += ch > 0 && ch < 0x80 ? static_cast<char>(ch) : ' ';
    }
    const std::size_t at = text.find(label);
    return at == std::string::npos ? 0 : std::atol(text.c_str() + at + label.size());
  }

  void take_output() {
    char buffer[65536];
    for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;)
      unseen_.append(buffer, static_cast<std::size_t>(n));
    const std::size_t whole = whole_part(unseen_);
    seen_.feed(std::string_view(unseen_).substr(0, whole));
    unseen_.erase(0, whole);
  }

  void reap() {
    int status = 0;
    if (waitpid(child_, &status, WNOHANG) != child_) return;
    ended_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  int master_ = -1;
  pid_t child_ = -1;
  int exited_ = -1;  // readable once the game has ended
  bool ended_ = false;
  int status_ = -1;
  std::size_t written_ = 0;
  std::string unseen_;  // output with a sequence not yet whole
  testing::XtermModel seen_{25, 80};
};

std::string repeated(std::string_view text, std::size_t size = 64 * 1024) {
  std::string out;
  while (out.size() < size) out += text;
  return out;
}

TEST(TerminalFlood, MemoryStaysBoundedTheGameDrawsAndSignalsEndIt) {
  struct Flood {
    const char* what;
    Game game;
    bool ask;  // the terminal is asked what it shows, so answers are awaited
    std::string bytes;
  };
  const Flood floods[] = {
      {"a paste of lines at a prompt", Game::prompts, false, repeated(std::string(200, 'n') + "\r")},
      {"keys without end while the game pauses", Game::pauses, false, repeated("x")},
      {"a terminal that never stops answering", Game::pauses, true,
       repeated("\x1b[?64;1;2;6;9;15;22c")},
      {"a control string that never ends", Game::pauses, true, "\x1bP1+r" + repeated("f")},
  };
  struct Stop {
    const char* what;
    int signal;
    bool typed;  // Ctrl+C on the terminal's keyboard, in the flood
  };
  const Stop stops[] = {{"Ctrl+C", SIGINT, true}, {"SIGTERM", SIGTERM, false},
                        {"SIGHUP", SIGHUP, false}};
  for (const Flood& flood : floods)
    for (const Stop& stop : stops) {
      SCOPED_TRACE(::testing::Message() << flood.what << ", ended by " << stop.what);
      FloodedGame game(flood.game, flood.ask);
      ASSERT_TRUE(game.started());
      ASSERT_TRUE(game.run("", [&] { return game.round() >= 1; })) << "no first picture";
      const long before_kb = game.memory_kb();

      long flooded_at = 0;
      ASSERT_TRUE(game.run(flood.bytes, [&] {
        if (flooded_at == 0 && game.written() >= flood_bytes) flooded_at = game.round();
        return flooded_at > 0 && game.round() >= flooded_at + 2;
      })) << "the game stopped drawing after " << game.written() << " bytes, at round "
          << game.round();
      const long growth_kb = game.memory_kb() - before_kb;
      EXPECT_LT(growth_kb, most_growth_kb) << "after " << game.written() << " bytes";

      const auto asked = steady::now();
      if (!stop.typed) kill(game.pid(), stop.signal);
      const std::string flood_then = stop.typed ? "\x03" + flood.bytes : flood.bytes;
      ASSERT_TRUE(game.run(flood_then, [&] { return game.ended(); })) << "the game went on";
      EXPECT_LT(steady::now() - asked, time_to_end);
      EXPECT_EQ(game.exit_status(), 128 + stop.signal);
    }
}

}  // namespace
}  // namespace vorn::terminal
