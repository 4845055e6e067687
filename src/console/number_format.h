#pragma once
// The one number format of the screen and the high-score file.
#include <string>

namespace vorn {

// A sign place (blank or "-"), at most 7 significant digits with no leading zero
// before the point and no trailing zeros, then one blank: 20 -> " 20 ", -0.5 -> "-.5 ".
std::string format_number(double value);

// The value as the game holds every number, in single precision; beyond its range, the
// infinity of that sign. Replies are held so before their range tests.
float single_precision(double value);

// The nearest whole number, an exact half going to the even neighbour (12.5 -> 12).
// Values beyond the int range are clamped, so a wild reply cannot overflow.
int round_half_even(double value);

}  // namespace vorn
