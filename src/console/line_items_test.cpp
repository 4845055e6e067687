/*
 * Checks the two item readers against tables of typed lines, each line paired with the item it
 * must give. They pin down where an item ends and what an unusable line turns into.
 */
#include "console/line_items.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(TextItem, QuotesCommasAndLeadingBlanks) {
  struct Case {
    const char* line;
    const char* item;
  };
  // Quotes protect a comma and an unclosed quote runs to the end, while blanks after the text are
  // kept.
  const Case cases[] = {
      {"Smith, John", "Smith"},
      {"   Merlin", "Merlin"},
      {"\t\n Zoë", "Zoë"},
      {"\"Smith, John\" and more", "Smith, John"},
      {"\"unclosed, quote", "unclosed, quote"},
      {"trailing   ", "trailing   "},
      {"", ""},
      {",first empty", ""},
      {"  \"\"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(first_text_item(c.line), c.item) << c.line;
}

TEST(NumberItem, ReadsAsFarAsANumberGoes) {
  struct Case {
    const char* line;
    double value;
  };
  // Zero is the answer both to a line with no number and to a base prefix without a valid digit.
  const Case cases[] = {
      {"3", 3},        {"3,4", 3},      {"  2.5", 2.5},  {"abc", 0},     {"", 0},
      {"-1", -1},      {"+7", 7},       {".5", 0.5},     {"6.2x", 6.2},  {"1e2", 100},
      {"2e", 2},       {"1.5D1", 15},   {"&H1F", 31},    {"&hff", 255},  {"&O17", 15},
      {"&B101", 5},    {"&17", 15},     {"&Hzz", 0},     {"-", 0},       {".", 0},
      {"4 5", 4},      {"\t3", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(first_number_item(c.line), c.value) << c.line;
}

// An overflowing exponent must still compare as very large or very small, so that a range check on
// the answer sees it as out of range.
TEST(NumberItem, HugeNumbersStayOrdered) {
  EXPECT_GT(first_number_item("1e999"), 6);
  EXPECT_LT(first_number_item("-1e999"), 1);
}

}  // namespace
}  // namespace vorn
