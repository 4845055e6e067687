/*
 * Checks number text, rounding to int and narrowing to float against tables of exact results. The
 * comparisons are exact on purpose, as the last digit or the last bit is what each case is about.
 */
#include "console/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vorn {
namespace {

TEST(NumberFormat, SignPlaceDigitsAndOneTrailingBlank) {
  struct Case {
    double value;
    const char* shown;
  };
  // Seven digits is the limit for plain notation: 1234567 fits, while 12345678 needs an eighth and
  // turns to an exponent, rounded to 1.234568E+07.
  const Case cases[] = {
      {20, " 20 "},          {-1.5, "-1.5 "},       {0.5, " .5 "},
      {-0.25, "-.25 "},      {0, " 0 "},            {37.5, " 37.5 "},
      {1.08f, " 1.08 "},     {100, " 100 "},        {72, " 72 "},
      {1234567, " 1234567 "}, {0.1f, " .1 "},       {-4, "-4 "},
      {12345678, " 1.234568E+07 "},
  };
  for (const Case& c : cases) EXPECT_EQ(format_number(c.value), c.shown) << c.value;
}

TEST(NumberFormat, RoundsHalvesToTheEvenNeighbour) {
  struct Case {
    double value;
    int rounded;
  };
  // Halves occur on both sides of an even number, 1.5 and 2.5 both giving 2, so rounding halves up
  // or down would fail.
  const Case cases[] = {{12.5, 12}, {13.5, 14}, {1.5, 2}, {2.5, 2}, {2.4, 2}, {5.5, 6},
                        {0.6, 1},   {-0.5, 0},  {-1.5, -2}, {7.6, 8}, {37.5, 38}, {46.5, 46}};
  for (const Case& c : cases) EXPECT_EQ(round_half_even(c.value), c.rounded) << c.value;
}

TEST(NumberFormat, WildValuesDoNotOverflowTheRounding) {
  EXPECT_EQ(round_half_even(1e300), std::numeric_limits<int>::max());
  EXPECT_EQ(round_half_even(-1e300), std::numeric_limits<int>::min());
  EXPECT_EQ(round_half_even(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(SinglePrecision, RepliesAreHeldAsTheGameHoldsNumbers) {
  constexpr float infinity = std::numeric_limits<float>::infinity();
  struct Case {
    double typed;
    float held;
  };
  // Floats near 6 lie about 0.0000005 apart, so 6.00000001 falls back to 6 while 6.000001 lands
  // two steps above it; 1e39 is past the largest float, about 3.4e38.
  const Case cases[] = {
      {6.00000001, 6.0f},   {0.99999999, 1.0f},  {8.0000001, 8.0f},  {6.000001, 6.000001f},
      {0.9999999, 0.9999999f}, {2.5, 2.5f},       {1e39, infinity},   {-1e39, -infinity},
      {HUGE_VAL, infinity},
  };
  for (const Case& c : cases) EXPECT_EQ(single_precision(c.typed), c.held) << c.typed;
  EXPECT_GT(single_precision(6.000001), 6.0f);  // still refused by a range of 1..6
}

}  // namespace
}  // namespace vorn
