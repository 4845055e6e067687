/*
 * Keeps one running count of seconds and derives both the time of day and the date from it.
 */
#include "testing/virtual_clock.h"

#include <chrono>
#include <cmath>

namespace vorn::testing {

void VirtualClock::advance(double seconds) {
  const double later = now_ + seconds;
  // At 43200 a step of 1e-13 is lost in rounding, so the next double is taken.
  now_ = seconds > 0 && later == now_ ? std::nextafter(now_, HUGE_VAL) : later;
}

double VirtualClock::seconds_since_midnight() { return std::fmod(now_, 86400.0); }

Date VirtualClock::today() {
  using namespace std::chrono;
  const sys_days start = year_month_day{year{start_date_.year},
                                        month{static_cast<unsigned>(start_date_.month)},
                                        day{static_cast<unsigned>(start_date_.day)}};
  // At 90000 seconds floor gives 1, the day after the start date.
  const year_month_day date{start + days{static_cast<int>(std::floor(now_ / 86400.0))}};
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day()))};
}

}  // namespace vorn::testing
