#pragma once
// The real clock: local time of day and today's date.
#include "console/clock.h"

namespace vorn {

class SystemClock final : public Clock {
 public:
  double seconds_since_midnight() override;
  Date today() override;
};

}  // namespace vorn
