/*
 * A background thread drains the descriptor until told to stop, adding to a byte count and
 * stamping the time of each read. settled_bytes watches that stamp from the caller's thread and
 * gives the count once reading has paused; thread_seconds stands apart from both.
 */
#include "byte_sink.h"

#include <chrono>

#include <poll.h>
#include <time.h>
#include <unistd.h>

namespace vorn::bench {

namespace {

long long steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

ByteSink::ByteSink(int master) : master_(master), reader_([this] { read_all(); }) {}

ByteSink::~ByteSink() {
  stop_ = true;
  reader_.join();
}

void ByteSink::read_all() {
  char buffer[1 << 16];
  while (!stop_) {
    pollfd output{master_, POLLIN, 0};
    // The 20 ms limit brings the loop back to stop_ when no output comes, so the destructor's join
    // can return.
    if (poll(&output, 1, 20) <= 0) continue;
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      // Counted before stamped, so whoever sees the new time also sees its bytes.
      bytes_ += static_cast<std::size_t>(n);
      last_read_ns_ = steady_ns();
    } else if ((output.revents & (POLLHUP | POLLERR)) != 0) {
      return;
    }
  }
}

std::size_t ByteSink::settled_bytes() const {
  constexpr long long quiet_ns = 5'000'000;
  usleep(quiet_ns / 1000);  // what was sent last may not have been read yet
  while (steady_ns() - last_read_ns_ < quiet_ns) usleep(1000);
  return bytes_;
}

double thread_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace vorn::bench
