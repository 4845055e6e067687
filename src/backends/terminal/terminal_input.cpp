#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <optional>
#include <system_error>

#include <curses.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>

#include "backends/posix/poll_timeout.h"
#include "backends/terminal/curses_terminal.h"
#include "backends/terminal/key_map.h"
#include "backends/terminal/signals.h"

namespace vorn::terminal {

std::optional<std::string> CursesTerminal::next_key() {
  if (keys_.empty()) read_waiting_keys();
  if (keys_.empty()) return std::nullopt;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void CursesTerminal::wait_for_key(double seconds) { wait(seconds, true); }

void CursesTerminal::sleep(double seconds) { wait(seconds, false); }

// The time left is recounted from a steady clock after every wake-up, so a wait neither
// drifts nor ends early; while the terminal is too small the game stands still.
void CursesTerminal::wait(double seconds, bool until_key) {
  using steady = std::chrono::steady_clock;
  double remaining = std::isnan(seconds) ? 0.0 : seconds;
  auto before = steady::now();
  bool counting = layout_.fits;
  for (;;) {
    act_on_signals();
    end_late_answers();
    const auto now = steady::now();
    if (counting) remaining -= std::chrono::duration<double>(now - before).count();
    before = now;
    counting = layout_.fits;
    if (until_key && !keys_.empty()) return;
    if (counting && remaining <= 0) return;
    double sleep = counting ? remaining : forever;
    // What is held of an answer when the time for them ends may be keys the player typed.
    if (answers_.waiting() && answers_.holding())
      sleep = std::clamp(std::chrono::duration<double>(answers_until_ - now).count(), 0.0, sleep);
    sleep_in_poll(sleep);
  }
}

void CursesTerminal::sleep_in_poll(double seconds) {
  // The signals stay blocked between the last look at their notes and the poll, so one
  // that arrives in between still wakes the poll.
  sigset_t awake;
  pthread_sigmask(SIG_BLOCK, &wait_signals(), &awake);
  if (signal_noted()) {
    pthread_sigmask(SIG_SETMASK, &awake, nullptr);
    return;
  }
  sigset_t asleep = awake;
  for (int s = 1; s < NSIG; ++s)
    if (sigismember(&wait_signals(), s) == 1) sigdelset(&asleep, s);

  pollfd input{setup_.input_fd, POLLIN, 0};
  // A poll may end up to a thousandth of its timeout late: it aims that much early, and
  // the wait's loop sleeps the moment left, where the slack is a few microseconds.
  const timespec timeout = posix::relative_timeout(seconds - seconds / 1000);
  const int ready = ppoll(&input, 1, std::isfinite(seconds) ? &timeout : nullptr, &asleep);
  const int error = errno;
  pthread_sigmask(SIG_SETMASK, &awake, nullptr);

  if (ready < 0) {
    if (error == EINTR || error == EAGAIN) return;
    throw std::system_error(error, std::generic_category(), "waiting for a key");
  }
  if (ready == 0) return;
  if ((input.revents & POLLIN) != 0) {
    if (read_waiting_keys() == 0 && input_gone()) throw InputClosed();
    return;
  }
  if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw InputClosed();
}

// Bytes, not curses' characters: curses throws away all that is waiting at a byte that is
// not text in the locale, where only that byte should go.
int CursesTerminal::read_waiting_keys() {
  end_late_answers();
  int taken = 0;
  codes_.clear();
  for (int code; (code = wgetch(keys_window_)) != ERR; ++taken) answers_.take(code, codes_);
  answers_.end_of_input(codes_);
  heed_answers();
  for (const int code : codes_) take_key(code);
  codes_.clear();
  return taken;
}

void CursesTerminal::take_key(int code) {
  if (code == KEY_RESIZE) {
    resize();
    return;
  }
  const bool function_key = code >= KEY_MIN;
  std::optional<char32_t> character;
  if (!function_key) character = typed_.add(static_cast<unsigned char>(code));
  if (!function_key && !character) return;
  if (!layout_.fits) return;  // keys typed at the notice answer nothing the player sees
  const auto key_code = function_key ? static_cast<std::uint32_t>(code) : *character;
  if (auto key = game_key(function_key, key_code, erase_)) keys_.push_back(std::move(*key));
}

// Readable with nothing to read: the end of input, or the terminal has gone away.
bool CursesTerminal::input_gone() const {
  pollfd input{setup_.input_fd, POLLIN, 0};
  if (poll(&input, 1, 0) <= 0) return false;
  if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
  int waiting = 0;
  return ioctl(setup_.input_fd, FIONREAD, &waiting) != 0 || waiting == 0;
}

void CursesTerminal::act_on_signals() {
  if (const int signal_number = take_stop_signal(); signal_number != 0)
    throw Interrupted(signal_number);
  if (take_suspend()) suspend();
  const bool resized = take_resize();
  const bool resumed = take_resume();
  if (resized || resumed) resize();
}

}  // namespace vorn::terminal
