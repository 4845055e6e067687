#pragma once
// Screen assertions for tests: rows of text and rows of colours.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/screen.h"

namespace vorn::testing {

// The whole screen as text, one numbered row a line, for failure messages.
std::string dump(const Screen& screen);

// The row's text equals `text` padded with blanks to 80 columns.
::testing::AssertionResult row_is(const Screen& screen, int row, std::string_view text);

// The row's colour digits (see Screen::row_colours) equal `colours` padded with '.'.
::testing::AssertionResult colours_are(const Screen& screen, int row, std::string_view colours);

// The colour row expected for `text` written in one colour: the digit under every
// non-blank character (twice under a wide one, never under a mark), '.' under blanks.
std::string paint(std::string_view text, char digit);

// `count` copies of the colour digit: a shorthand for writing expected colour rows.
std::string run(char digit, std::size_t count);

}  // namespace vorn::testing
