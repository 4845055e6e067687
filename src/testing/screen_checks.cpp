/*
 * Compares a Screen's rows with what a test expects and returns gtest results whose failure
 * message shows both sides. The row checks pad the expectation to the full width first, so a
 * caller may leave off what follows the last character that matters. Padding and paint both
 * measure with built_in_width, which keeps expected text and expected colours in line.
 * holds_every_width looks at single cells instead, to check the halves of wide characters and the
 * marks.
 */
#include "testing/screen_checks.h"

#include <cstdio>
#include <string>

#include "console/character_width.h"
#include "console/utf8.h"

namespace vorn::testing {

namespace {

// The columns the text takes on the screen, as the game's own widths have them.
std::size_t columns_of(std::string_view text) {
  std::size_t columns = 0;
  // Counts columns, not bytes or characters: every_width is seven code points but 1+2+2+2+1+0+1 =
  // 9 columns.
  for (char32_t ch : decode_utf8(text)) columns += static_cast<std::size_t>(built_in_width(ch));
  return columns;
}

std::string pad(std::string_view text, char filler) {
  std::string padded(text);
  const std::size_t length = columns_of(text);
  // Text that fills or overflows the row is returned uncut; the unsigned subtraction would wrap
  // for a longer one.
  if (length < static_cast<std::size_t>(screen_columns))
    padded.append(static_cast<std::size_t>(screen_columns) - length, filler);
  return padded;
}

}  // namespace

std::string dump(const Screen& screen) {
  std::string out;
  for (int row = 1; row <= screen_rows; ++row) {
    char label[8];
    // The number is set to two places so that rows 1 to 9 line up with the later ones.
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

::testing::AssertionResult rows_are(const Screen& screen, int first,
                                    std::span<const std::string_view> texts) {
  // Gathers every mismatch before failing, so one message lists all the wrong rows and the screen
  // is dumped once.
  std::string wrong;
  int row = first;
  for (std::string_view text : texts) {
    const std::string actual = row <= screen_rows ? screen.row_text(row) : "(below the screen)";
    if (actual != pad(text, ' '))
      wrong += "row " + std::to_string(row) + " is\n  |" + actual + "|\nnot\n  |" +
               pad(text, ' ') + "|\n";
    ++row;
  }
  if (wrong.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << "screen:\n" << dump(screen);
}

::testing::AssertionResult colours_are(const Screen& screen, int row, std::string_view colours) {
  const std::string actual = screen.row_colours(row);
  // Columns beyond the given digits must hold '.', so a stray colour there fails too.
  if (actual == pad(colours, '.')) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "colours of row " << row << " are\n  |" << actual
                                       << "|\nnot\n  |" << pad(colours, '.') << "|\ntext:\n  |"
                                       << screen.row_text(row) << "|";
}

std::string paint(std::string_view text, char digit) {
  std::string colours;
  // One copy per column, none for a combining mark: "a", a space and a Chinese character painted
  // '7' give "7.77".
  for (char32_t ch : decode_utf8(text))
    colours.append(static_cast<std::size_t>(built_in_width(ch)), ch == U' ' ? '.' : digit);
  return colours;
}

std::string run(char digit, std::size_t count) { return std::string(count, digit); }

::testing::AssertionResult holds_every_width(const Screen& screen, int row, Colour colour) {
  struct Expected {
    char32_t ch;
    CellPart part;
    std::u32string_view marks;
  };
  // In column order, one entry for each column of every_width; a right half holds character 0. The
  // table, the loop's bound and every_width must change together.
  static constexpr Expected cells[] = {
      {U'W', CellPart::whole, U""},        {U'\u6f22', CellPart::left, U""},
      {0, CellPart::right, U""},           {U'\u5b57', CellPart::left, U""},
      {0, CellPart::right, U""},           {U'\U0001F600', CellPart::left, U""},
      {0, CellPart::right, U""},           {U'e', CellPart::whole, U"\u0301"},
      {U'Z', CellPart::whole, U""},
  };
  for (int column = 1; column <= 9; ++column) {
    const Cell& cell = screen.at(row, column);
    const Expected& want = cells[column - 1];
    // The colour is checked on right halves as well. The first cell that differs ends the check.
    if (cell.ch == want.ch && cell.part == want.part && screen.marks(cell) == want.marks &&
        cell.colour == colour)
      continue;
    char said[160];
    std::snprintf(said, sizeof said,
                  "row %d, column %d holds U+%04X (part %d, %zu marks, colour %d), not U+%04X "
                  "(part %d, %zu marks, colour %d)\n",
                  row, column, static_cast<unsigned>(cell.ch), static_cast<int>(cell.part),
                  screen.marks(cell).size(), palette_number(cell.colour),
                  static_cast<unsigned>(want.ch), static_cast<int>(want.part), want.marks.size(),
                  palette_number(colour));
    return ::testing::AssertionFailure() << said << dump(screen);
  }
  return ::testing::AssertionSuccess();
}

}  // namespace vorn::testing
