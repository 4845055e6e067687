#include "testing/screen_checks.h"

#include <cstdio>

#include "console/character_width.h"
#include "console/utf8.h"

namespace vorn::testing {

namespace {

// The columns the text takes on the screen, as the game's own widths have them.
std::size_t columns_of(std::string_view text) {
  std::size_t columns = 0;
  for (char32_t ch : decode_utf8(text)) columns += static_cast<std::size_t>(built_in_width(ch));
  return columns;
}

std::string pad(std::string_view text, char filler) {
  std::string padded(text);
  const std::size_t length = columns_of(text);
  if (length < static_cast<std::size_t>(screen_columns))
    padded.append(static_cast<std::size_t>(screen_columns) - length, filler);
  return padded;
}

}  // namespace

std::string dump(const Screen& screen) {
  std::string out;
  for (int row = 1; row <= screen_rows; ++row) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d|", row);
    out += label + screen.row_text(row) + "|\n";
  }
  return out;
}

::testing::AssertionResult row_is(const Screen& screen, int row, std::string_view text) {
  const std::string actual = screen.row_text(row);
  if (actual == pad(text, ' ')) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << row << " is\n  |" << actual
                                       << "|\nnot\n  |" << pad(text, ' ') << "|\nscreen:\n"
                                       << dump(screen);
}

::testing::AssertionResult colours_are(const Screen& screen, int row, std::string_view colours) {
  const std::string actual = screen.row_colours(row);
  if (actual == pad(colours, '.')) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "colours of row " << row << " are\n  |" << actual
                                       << "|\nnot\n  |" << pad(colours, '.') << "|\ntext:\n  |"
                                       << screen.row_text(row) << "|";
}

std::string paint(std::string_view text, char digit) {
  std::string colours;
  for (char32_t ch : decode_utf8(text))
    colours.append(static_cast<std::size_t>(built_in_width(ch)), ch == U' ' ? '.' : digit);
  return colours;
}

std::string run(char digit, std::size_t count) { return std::string(count, digit); }

}  // namespace vorn::testing
