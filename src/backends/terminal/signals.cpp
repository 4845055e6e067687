#include "backends/terminal/signals.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace vorn::terminal {

namespace {

constexpr std::array stop_signals{SIGINT, SIGTERM, SIGHUP};
constexpr std::array noted_signals{SIGWINCH, SIGTSTP, SIGCONT};
// Ctrl+\ quits with a core dump as usual, but not before the terminal is reset.
constexpr std::array fatal_signals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
constexpr std::size_t handled_count =
    stop_signals.size() + noted_signals.size() + fatal_signals.size();

volatile std::sig_atomic_t stop_noted = 0;
volatile std::sig_atomic_t resize_noted = 0;
volatile std::sig_atomic_t suspend_noted = 0;
volatile std::sig_atomic_t resume_noted = 0;

// The pipe the handlers wake the waits through; both ends do not block.
int wake_pipe[2] = {-1, -1};

// Async-signal-safe; a full pipe wakes the wait all the same.
void wake() {
  const int saved = errno;
  const char byte = 1;
  if (wake_pipe[1] >= 0) {
    [[maybe_unused]] const ssize_t written = write(wake_pipe[1], &byte, 1);
  }
  errno = saved;
}

// Fixed storage, because the crash handler may use nothing that allocates.
struct CrashReset {
  volatile std::sig_atomic_t armed = 0;
  int output_fd = -1;
  int input_fd = -1;
  std::array<char, 512> sequences{};
  std::size_t length = 0;
  termios modes{};
};
CrashReset crash;

// A stack overflow still reaches the crash handler on a stack of its own.
alignas(16) std::array<char, 64 * 1024> crash_stack;

struct Previous {
  int signal = 0;
  struct sigaction action {};
};
std::array<Previous, handled_count> previous{};
std::size_t previous_count = 0;
stack_t previous_stack{};

extern "C" void note_stop(int signal_number) {
  stop_noted = signal_number;
  wake();
}

extern "C" void note_event(int signal_number) {
  if (signal_number == SIGWINCH) resize_noted = 1;
  if (signal_number == SIGTSTP) suspend_noted = 1;
  if (signal_number == SIGCONT) resume_noted = 1;
  wake();
}

// Only async-signal-safe calls: write, tcsetattr, raise.
extern "C" void reset_and_reraise(int signal_number) {
  if (crash.armed) {
    std::size_t written = 0;
    while (written < crash.length) {
      const ssize_t n = write(crash.output_fd, crash.sequences.data() + written,
                              crash.length - written);
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
    tcsetattr(crash.input_fd, TCSANOW, &crash.modes);
  }
  // The handler was installed to reset itself: this raise takes the default action.
  raise(signal_number);
}

void install(int signal_number, void (*handler)(int), int flags, bool keep_ignored) {
  struct sigaction old {};
  sigaction(signal_number, nullptr, &old);
  if (keep_ignored && old.sa_handler == SIG_IGN) return;  // as under nohup
  struct sigaction ours {};
  ours.sa_handler = handler;
  sigemptyset(&ours.sa_mask);
  ours.sa_flags = flags;
  sigaction(signal_number, &ours, nullptr);
  previous[previous_count++] = Previous{signal_number, old};
}

int take(volatile std::sig_atomic_t& note) {
  const int value = note;
  note = 0;
  return value;
}

}  // namespace

SignalHandlers::SignalHandlers() {
  stack_t stack{};
  stack.ss_sp = crash_stack.data();
  stack.ss_size = crash_stack.size();
  sigaltstack(&stack, &previous_stack);

  if (pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) wake_pipe[0] = wake_pipe[1] = -1;
  previous_count = 0;
  // Restarting keeps a resize from breaking off output; the poll of a wait still wakes.
  for (int s : stop_signals) install(s, note_stop, SA_RESTART, true);
  for (int s : noted_signals) install(s, note_event, SA_RESTART, s == SIGTSTP);
  for (int s : fatal_signals)
    install(s, reset_and_reraise, SA_RESETHAND | SA_ONSTACK, s == SIGQUIT);
}

SignalHandlers::~SignalHandlers() {
  while (previous_count > 0) {
    const Previous& p = previous[--previous_count];
    sigaction(p.signal, &p.action, nullptr);
  }
  sigaltstack(&previous_stack, nullptr);
  for (int& end : wake_pipe) {
    if (end >= 0) close(end);
    end = -1;
  }
}

int take_stop_signal() { return take(stop_noted); }
bool take_resize() { return take(resize_noted) != 0; }
bool take_suspend() { return take(suspend_noted) != 0; }
bool take_resume() { return take(resume_noted) != 0; }

bool signal_noted() {
  return stop_noted != 0 || resize_noted != 0 || suspend_noted != 0 || resume_noted != 0;
}

int wake_fd() { return wake_pipe[0]; }

void take_wake_ups() {
  char bytes[64];
  while (wake_pipe[0] >= 0 && read(wake_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

void stop_process() {
  // A continue noted already is the shell's fg for a stop on the way here (SIGTTOU).
  if (resume_noted != 0) return;
  struct sigaction ours {};
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(SIGTSTP, &standard, &ours);
  raise(SIGTSTP);  // returns once the process is continued
  sigaction(SIGTSTP, &ours, nullptr);
}

void arm_crash_reset(int output_fd, std::string_view sequences, int input_fd,
                     const termios& modes) {
  crash.armed = 0;
  crash.output_fd = output_fd;
  crash.input_fd = input_fd;
  crash.length = std::min(sequences.size(), crash.sequences.size());
  std::memcpy(crash.sequences.data(), sequences.data(), crash.length);
  crash.modes = modes;
  crash.armed = 1;
}

void disarm_crash_reset() { crash.armed = 0; }

}  // namespace vorn::terminal
