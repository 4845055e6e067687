#pragma once
// The clock seam: the time of day and today's date.

namespace vorn {

struct Date {
  int year = 1993;
  int month = 1;
  int day = 1;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since local midnight, with the fraction; drops back to 0 at midnight.
  virtual double seconds_since_midnight() = 0;
  virtual Date today() = 0;
};

}  // namespace vorn
