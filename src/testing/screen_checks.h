#pragma once
// Screen assertions for tests: rows of text and rows of colours.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "testing/printing.h"

namespace vorn::testing {

// The whole screen as text, one numbered row a line, for failure messages.
std::string dump(const Screen& screen);

// The row's text equals `text` padded with blanks to 80 columns.
::testing::AssertionResult row_is(const Screen& screen, int row, std::string_view text);

// Rows from `first` on hold the texts, one a row, each as row_is has it.
::testing::AssertionResult rows_are(const Screen& screen, int first,
                                    std::span<const std::string_view> texts);

// The row's colour digits (see Screen::row_colours) equal `colours` padded with '.'.
::testing::AssertionResult colours_are(const Screen& screen, int row, std::string_view colours);

// The colour row expected for `text` written in one colour: the digit under every
// non-blank character (twice under a wide one, never under a mark), '.' under blanks.
std::string paint(std::string_view text, char digit);

// `count` copies of the colour digit: a shorthand for writing expected colour rows.
std::string run(char digit, std::size_t count);

// A name of every width: W, two Chinese characters and an emoji two columns each, e with a
// combining acute accent in one cell, Z: nine columns.
inline constexpr std::string_view every_width = "W\u6f22\u5b57\U0001F600e\u0301Z";

// The row holds every_width from column 1, cell for cell: each wide character over a left
// and a right cell, the accent a mark on its e, every cell in the colour given.
::testing::AssertionResult holds_every_width(const Screen& screen, int row, Colour colour);

}  // namespace vorn::testing
