/*
 * Checks how relative_timeout splits seconds into a timespec and bounds them at both ends.
 */
#include "backends/posix/poll_timeout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace vorn::posix {
namespace {

TEST(PollTimeout, IsTheWaitInWholeSecondsAndNanosecondsWithinNothingAndADay) {
  struct Case {
    double seconds;
    time_t whole;
    long nanoseconds;
  };
  // The fractions 0.25, 0.5 and 0.125 are exact in binary, so the nanoseconds can be compared for
  // equality. The double just below 1.0 must stay at 999999999, since tv_nsec may not hold a full
  // second.
  const std::vector<Case> cases{
      {0, 0, 0},
      {-1, 0, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0, 0},
      {0.25, 0, 250'000'000},
      {1.5, 1, 500'000'000},
      {std::nextafter(1.0, 0.0), 0, 999'999'999},
      {3600.0 + 0.125, 3600, 125'000'000},
      {24 * 3600.0, 24 * 3600, 0},
      {1e12, 24 * 3600, 0},
      {std::numeric_limits<double>::infinity(), 24 * 3600, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    const timespec timeout = relative_timeout(c.seconds);
    EXPECT_EQ(timeout.tv_sec, c.whole);
    EXPECT_EQ(timeout.tv_nsec, c.nanoseconds);
  }
}

}  // namespace
}  // namespace vorn::posix
