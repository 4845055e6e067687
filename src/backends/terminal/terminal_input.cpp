// The keys: read as they come, in large pieces, into a queue of fixed room; the waits
// sleep in one poll of the keyboard and of the signals' wake-ups, and nothing else.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <system_error>
#include <utility>

#include <poll.h>
#include <unistd.h>

#include "backends/posix/poll_timeout.h"
#include "backends/terminal/curses_terminal.h"
#include "backends/terminal/signals.h"

namespace vorn::terminal {

// Just after a read nothing more is waiting: the game shows what the keys did and waits,
// and the wait reads what comes. Asked again with no read between, it looks itself.
std::optional<Key> CursesTerminal::next_key() {
  if (auto key = keys_.pop()) return key;
  if (std::exchange(read_all_, false)) return std::nullopt;
  input_.time_passes(steady_seconds(), keys_);
  pollfd input{setup_.input_fd, POLLIN, 0};
  if (keys_.empty() && poll(&input, 1, 0) > 0 && (input.revents & POLLIN) != 0) read_input();
  read_all_ = false;
  return keys_.pop();
}

void CursesTerminal::wait_for_key(double seconds) { wait(seconds, true); }

void CursesTerminal::sleep(double seconds) { wait(seconds, false); }

// The time left is recounted from a steady clock after every wake-up, so a wait neither
// drifts nor ends early; while the terminal is too small the game stands still.
void CursesTerminal::wait(double seconds, bool until_key) {
  double remaining = std::isnan(seconds) ? 0.0 : seconds;
  double before = steady_seconds();
  bool counting = layout_.fits;
  for (;;) {
    act_on_signals();
    const double now = steady_seconds();
    input_.time_passes(now, keys_);
    if (counting) remaining -= now - before;
    before = now;
    counting = layout_.fits;
    if (until_key && !keys_.empty()) return;
    if (counting && remaining <= 0) return;
    // What is held of a sequence turns into keys at its deadline, which may end the wait.
    const double held = std::max(input_.deadline() - now, 0.0);
    sleep_in_poll(std::min(counting ? remaining : forever, held));
  }
}

void CursesTerminal::sleep_in_poll(double seconds) {
  // A signal noted after this look writes to the wake-up pipe, so the poll returns at once.
  if (signal_noted()) return;
  pollfd polled[2] = {{setup_.input_fd, POLLIN, 0}, {wake_fd(), POLLIN, 0}};
  // A poll may end up to a thousandth of its timeout late: it aims that much early, and
  // the wait's loop sleeps the moment left, where the slack is a few microseconds.
  const timespec timeout = posix::relative_timeout(seconds - seconds / 1000);
  const int ready = ppoll(polled, 2, std::isfinite(seconds) ? &timeout : nullptr, nullptr);
  if (ready < 0) {
    if (errno == EINTR || errno == EAGAIN) return;
    throw std::system_error(errno, std::generic_category(), "waiting for a key");
  }
  if (ready == 0) return;
  if (polled[1].revents != 0) take_wake_ups();
  const short input = polled[0].revents;
  if ((input & POLLIN) != 0) {
    if (read_input() == Read::ended) throw InputClosed();
  } else if ((input & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    throw InputClosed();
  }
}

CursesTerminal::Read CursesTerminal::read_input() {
  const ssize_t count = read(setup_.input_fd, bytes_.data(), bytes_.size());
  if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return Read::none;
  // Nothing from a readable terminal, or an error: it has hung up.
  if (count <= 0) return Read::ended;
  input_.read(std::string_view(bytes_.data(), static_cast<std::size_t>(count)), steady_seconds(),
              keys_);
  heed_answers();
  read_all_ = true;
  return Read::some;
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
