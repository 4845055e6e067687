#pragma once
// A clock that moves only when the game waits, so a whole game takes milliseconds.
#include "console/clock.h"

namespace vorn::testing {

class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(double seconds_since_midnight = 12 * 3600.0,
                        Date date = {2026, 12, 22})
      : now_(seconds_since_midnight), start_date_(date) {}

  double seconds_since_midnight() override;
  Date today() override;

  // Any step forward moves the clock, even one below its resolution at this hour, so
  // that a pause waiting for the last fraction of its length always ends.
  void advance(double seconds);
  double elapsed_total() const { return now_; }

 private:
  double now_;  // seconds since the start date's midnight; passes 86400 at the next one
  Date start_date_;
};

}  // namespace vorn::testing
