// Wide characters and combining marks on the terminal: each sent once, in its columns,
// and no half of one left behind by a change.
#include "testing/terminal/renderer_fixture.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::terminal {
namespace {

// A row of text as the screen model has it: a wide character in two cells, marks with
// the character before them, numbered by `output`.
void write_row(Picture& picture, ScreenOutput& output, int line, std::u32string_view text,
               int colour) {
  int column = 0;
  std::size_t at = static_cast<std::size_t>(line * columns);
  for (std::size_t i = 0; i < text.size(); ++i) {
    ShownCell cell{text[i], colour};
    cell.wide = ::wcwidth(static_cast<wchar_t>(text[i])) == 2;
    std::size_t end = i + 1;
    while (end < text.size() && ::wcwidth(static_cast<wchar_t>(text[end])) == 0) ++end;
    cell.marks = output.marks_number(text.substr(i + 1, end - i - 1));
    i = end - 1;
    picture[at + static_cast<std::size_t>(column++)] = cell;
    if (cell.wide) picture[at + static_cast<std::size_t>(column++)] = ShownCell{0, colour};
  }
}

// W, two Chinese characters and an emoji two columns each, e with a combining acute
// accent, Z.
constexpr std::u32string_view every_width = U"W\u6f22\u5b57\U0001F600e\u0301Z";

TEST_F(Renderer, AWideCharacterGoesOutOnceAndAMarkWithItsCharacter) {
  write_row(picture_, output_, 2, every_width, 14);
  const std::string bytes = show(picture_);
  EXPECT_EQ(count(bytes, "\xe6\xbc\xa2"), 1u) << "the first wide character, once";
  EXPECT_NE(bytes.find("W\xe6\xbc\xa2\xe5\xad\x97\xf0\x9f\x98\x80" "e\xcc\x81Z"), std::string::npos)
      << "one run: " << bytes;
  expect_shows(xterm_, picture_, &output_);
  EXPECT_EQ(show(picture_), "") << "nothing new, nothing sent";

  // Left on the shell's screen the same.
  Picture row(picture_.begin() + 2 * columns, picture_.begin() + 3 * columns);
  testing::TerminalModels shell(2, columns);  // the line end moves to the second
  shell.feed(output_.shell_lines(row, columns));
  for (int column = 0; column < columns; ++column)
    EXPECT_TRUE(shows(shell.at(0, column), row[static_cast<std::size_t>(column)], &output_))
        << column << ": " << described(shell.at(0, column).cell);
}

// Whatever stands where a wide character stood, or where one comes, no half of one is
// left on the terminal.
TEST_F(Renderer, ChangesOverWideCharactersLeaveNoHalfOfOne) {
  struct Case {
    std::u32string_view before;
    std::u32string_view after;
  };
  const Case cases[] = {
      {U"\u6f22\u5b57", U"ab\u5b57"},        // a letter on each half
      {U"\u6f22\u5b57", U"a \u5b57"},        // on the left half only
      {U"\u6f22\u5b57", U" b\u5b57"},        // on the right half only
      {U"\u6f22\u5b57", U" \u6f22\u5b57"},  // moved one column right
      {U" \u6f22\u5b57", U"\u6f22\u5b57"},  // and left
      {U"ab", U"\u6f22"},                    // a wide one over two letters
      {U"e\u0301x", U"ex"},                 // a mark taken away
      {U"ex", U"e\u0308\u0301x"},           // marks added
      {U"e\u0301x", U"\u6f22x"},            // a marked letter under a wide character
      {U"\u6f22\u5b57\u6f22\u5b57\u6f22\u5b57\u6f22\u5b57\u6f22\u5b57\u6f22\u5b57", U"z"},  // the rest erased
  };
  auto columns_of = [](std::u32string_view text) {
    int taken = 0;
    for (char32_t ch : text) taken += ::wcwidth(static_cast<wchar_t>(ch));
    return taken;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(encode_utf8(c.before) + " to " + encode_utf8(c.after));
    // At the start of the row, in the middle, and ending at its last column.
    const int last = columns - std::max(columns_of(c.before), columns_of(c.after));
    for (const int column : {0, 40, last}) {
      SCOPED_TRACE(column);
      ScreenOutput output(xterm_controls());
      output.resize(lines, columns);
      testing::TerminalModels xterm(lines, columns);
      Picture before(lines * columns);
      Picture after(lines * columns);
      const std::u32string pad(static_cast<std::size_t>(std::max(column, 0)), U'.');
      write_row(before, output, 5, pad + std::u32string(c.before), 11);
      write_row(after, output, 5, pad + std::u32string(c.after), 13);
      xterm.feed(output.picture(before, {0, 23}, std::nullopt));
      xterm.feed(output.picture(after, {0, 23}, std::nullopt));
      expect_shows(xterm, after, &output);
    }
  }
}

}  // namespace
}  // namespace vorn::terminal
