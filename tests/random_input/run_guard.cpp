/*
 * Keeps a ready-made note naming the current seed and prints it when the process dies. playing()
 * writes the note and the start time, done() clears both, and a watcher thread aborts the process
 * once a run exceeds the limit. That abort, like a crash, goes through the signal handler, which
 * prints the note; in address sanitizer builds a death callback prints it too.
 */
#include "run_guard.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define VORN_RANDOM_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// This test is nested because a preprocessor without __has_feature could not parse the call, even
// after a defined() check on the same line.
#define VORN_RANDOM_SANITIZED 1
#endif
#endif
#ifdef VORN_RANDOM_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace vorn::random_input {

namespace {

// Written before every run and only read by the handlers, which may not format text.
char note[256];
// Also tells the handlers whether there is a note at all: 0 means print nothing.
std::atomic<std::size_t> note_length{0};

void write_note() {
  // write() may be called from a signal handler, unlike the stdio functions.
  const std::size_t length = note_length.load();
  if (length > 0 && ::write(STDERR_FILENO, note, length) < 0) return;
}

extern "C" void on_fatal_signal(int signal_number) {
  write_note();
  // With the default action back in place, the raised signal ends the process with its proper
  // status instead of entering this handler again.
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

#ifdef VORN_RANDOM_SANITIZED
extern "C" void on_sanitizer_death() { write_note(); }
#endif

void set_note(const char* text) {
  // The length goes to 0 first and is set last, so a handler that interrupts the copying prints
  // nothing rather than half a note.
  note_length.store(0);
  std::snprintf(note, sizeof note, "%s", text);
  note_length.store(std::strlen(note));
}

}  // namespace

// The watcher starts in the initialiser list. It is the last member declared, so the limit, mutex
// and condition variable it uses are built before it and destroyed after it has been joined.
RunGuard::RunGuard(std::chrono::seconds limit)
    : limit_(limit), watcher_([this](std::stop_token stop) { watch(stop); }) {
  for (int signal_number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
    std::signal(signal_number, on_fatal_signal);
#ifdef VORN_RANDOM_SANITIZED
  __sanitizer_set_death_callback(on_sanitizer_death);
#endif
}

RunGuard::~RunGuard() {
  // The stop request also wakes the watcher from its wait, so the join that follows in the
  // member's destructor need not sit out the second.
  watcher_.request_stop();
  done();
}

void RunGuard::playing(std::uint64_t seed) {
  char text[sizeof note];
  std::snprintf(text, sizeof text,
                "\nrandom input: this happened while playing seed %llu; replay it alone with "
                "VORN_RANDOM_FIRST_SEED=%llu VORN_RANDOM_GAMES=1\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
  set_note(text);
  started_.store(std::chrono::steady_clock::now().time_since_epoch().count());
}

void RunGuard::done() {
  started_.store(0);
  note_length.store(0);
}

void RunGuard::watch(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (!stop.stop_requested()) {
    // The predicate is always false, so the wait ends only after a second or on a stop request. An
    // overlong run is therefore noticed about a second late at worst.
    wake_.wait_for(lock, stop, std::chrono::seconds(1), [] { return false; });
    const std::int64_t started = started_.load();
    if (started == 0) continue;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    if (std::chrono::steady_clock::duration(now - started) > limit_) {
      std::fprintf(stderr, "\nrandom input: a run has gone on for %lld s of real time",
                   static_cast<long long>(limit_.count()));
      std::abort();  // the signal handler names the seed
    }
  }
}

}  // namespace vorn::random_input
