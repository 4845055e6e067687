/*
 * Turns doubles into the game's number text, into single precision and into whole numbers. Each
 * function deals with the values its conversion cannot take before it converts, so the order of
 * the tests matters.
 */
#include "console/number_format.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vorn {

std::string format_number(double value) {
  // Values are single precision: 1.08 is stored as 1.0800000429 and still shows as 1.08.
  const auto single = static_cast<float>(value);
  if (std::isnan(single)) return " NaN ";
  if (std::isinf(single)) return single < 0 ? "-INF " : " INF ";
  // Negative zero compares equal too, so it shows without a minus.
  if (single == 0.0f) return " 0 ";

  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(std::fabs(single)));
  std::string digits = buffer;
  // Just the zero goes: 0.25 is printed as "0.25" and becomes ".25".
  if (digits.rfind("0.", 0) == 0) digits.erase(0, 1);
  return (single < 0 ? "-" : " ") + digits + " ";
}

float single_precision(double value) {
  constexpr double largest = std::numeric_limits<float>::max();
  // Tested before the cast, because converting a double outside the float range is undefined.
  if (value > largest) return std::numeric_limits<float>::infinity();
  if (value < -largest) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

int round_half_even(double value) {
  // NaN fails both range comparisons below and would reach the cast to int.
  if (std::isnan(value)) return 0;
  constexpr double low = std::numeric_limits<int>::min();
  constexpr double high = std::numeric_limits<int>::max();
  if (value <= low) return std::numeric_limits<int>::min();
  if (value >= high) return std::numeric_limits<int>::max();
  // nearbyint follows the current rounding mode, which is to-nearest-even by default.
  const int saved = std::fegetround();
  // Sets the mode for this one call and then puts the caller's back.
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(value);
  std::fesetround(saved);
  return static_cast<int>(rounded);
}

}  // namespace vorn
