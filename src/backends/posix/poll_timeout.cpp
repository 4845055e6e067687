#include "backends/posix/poll_timeout.h"

#include <algorithm>

namespace vorn::posix {

namespace {

constexpr double longest_poll = 24 * 3600.0;

}  // namespace

timespec relative_timeout(double seconds) {
  if (!(seconds > 0)) return {};  // nothing, less, or not a number
  const double bounded = std::min(seconds, longest_poll);
  timespec timeout{};
  timeout.tv_sec = static_cast<time_t>(bounded);
  const double fraction = bounded - static_cast<double>(timeout.tv_sec);
  // A fraction just short of one may round up to a whole second of nanoseconds.
  timeout.tv_nsec = std::min(static_cast<long>(fraction * 1e9), 999'999'999L);
  return timeout;
}

}  // namespace vorn::posix
