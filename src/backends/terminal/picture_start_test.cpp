// Where a picture starts from: the text rows scrolled up as one scroll, as far as the game
// says they moved, a frame step that never clears, a row left in place under a scroll
// drawn again.
#include "testing/terminal/renderer_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vorn::terminal {
namespace {

TEST_F(Renderer, AScrollOfTheTextRowsGoesOutAsOneScroll) {
  for (int line = 0; line < 24; ++line)
    write(picture_, line, U"Row " + std::u32string(1, U'a' + static_cast<char32_t>(line)), 7);
  write(picture_, 24, U"status", 10);
  show(picture_);

  Picture moved(lines * columns);
  for (int line = 0; line < 23; ++line)
    write(moved, line, U"Row " + std::u32string(1, U'b' + static_cast<char32_t>(line)), 7);
  write(moved, 23, U"The new bottom row", 7);
  write(moved, 24, U"status", 10);
  const std::string bytes = show(moved, {.first = 0, .last = 23, .moved = 1});
  // The region over the text rows, one line feed at its bottom, the whole screen again.
  EXPECT_EQ(bytes.find("\x1b[1;24r\x1b[24;1H\n\x1b[1;25r"), 0u) << bytes;
  EXPECT_NE(bytes.find("The new bottom row"), std::string::npos);
  EXPECT_LT(bytes.size(), 60u) << bytes;
  expect_shows(xterm_, moved);

  // Exactly the game's size: the whole terminal scrolls, no region needed.
  ScreenOutput whole(xterm_controls());
  whole.resize(24, columns);
  Picture small(24 * columns);
  for (int line = 0; line < 24; ++line)
    write(small, line, U"Row " + std::u32string(1, U'a' + static_cast<char32_t>(line)), 7);
  whole.picture(small, {0, 23}, std::nullopt);
  std::rotate(small.begin(), small.begin() + columns, small.end());
  std::fill(small.end() - columns, small.end(), ShownCell{});
  EXPECT_EQ(whole.picture(small, {.first = 0, .last = 23, .moved = 1}, std::nullopt),
            "\x1b[24;1H\n");
}

// The renderer scrolls as far as the game says the rows moved, never by a guess from what
// the rows hold: rows the game wrote over so that they look moved are drawn in place.
TEST_F(Renderer, TheRowsMoveAsFarAsTheGameSaysTheyDid) {
  struct Case {
    const char* what;
    int moved;  // as the game counted it; the rows always look moved by one
    bool scrolled;
  };
  const Case cases[] = {
      {"moved by one", 1, true},
      {"written over where they stood", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenOutput output(xterm_controls());
    output.resize(lines, columns);
    testing::TerminalModels xterm(lines, columns);
    Picture before(lines * columns);
    for (int line = 0; line < 24; ++line)
      write(before, line, U"Row " + std::u32string(1, U'a' + static_cast<char32_t>(line)), 7);
    xterm.feed(output.picture(before, {0, 23}, std::nullopt));
    Picture after(lines * columns);
    std::copy(before.begin() + columns, before.begin() + 24 * columns, after.begin());
    const std::string bytes =
        output.picture(after, {.first = 0, .last = 23, .moved = c.moved}, std::nullopt);
    xterm.feed(bytes);
    EXPECT_EQ(bytes.find("\x1b[1;24r") != std::string::npos, c.scrolled) << bytes;
    expect_shows(xterm, after);
  }
}

// The title castle in the middle of a terminal with room for a frame around the game.
TEST_F(Renderer, AFrameStepSendsOnlyTheFrameCellsNeverAClear) {
  constexpr int tall = 27;
  constexpr int wide = 82;
  ScreenOutput output(xterm_controls());
  output.resize(tall, wide);
  Picture castle(tall * wide);
  for (int line = 8; line < 15; ++line)
    for (int column = 29; column < 44; ++column)
      castle[static_cast<std::size_t>(line * wide + column)] = ShownCell{U'#', 8};
  Picture framed = castle;
  std::size_t frame_cells = 0;
  for (int line = 0; line < tall; ++line)
    for (int column = 0; column < wide; ++column)
      if (line == 0 || line == tall - 1 || column == 0 || column == wide - 1) {
        framed[static_cast<std::size_t>(line * wide + column)] = ShownCell{U' ', 11, false, true};
        ++frame_cells;
      }
  testing::TerminalModels xterm(tall, wide);
  xterm.feed(output.picture(castle, {1, 24}, std::nullopt));

  for (int step = 0; step < 4; ++step) {
    const Picture& next = step % 2 == 0 ? framed : castle;
    const std::string bytes = output.picture(next, {1, 24}, std::nullopt);
    xterm.feed(bytes);
    SCOPED_TRACE(step);
    EXPECT_EQ(bytes.find("\x1b[2J"), std::string::npos) << "no clear";
    const std::string text = text_of(bytes);
    EXPECT_EQ(text.find_first_not_of(' '), std::string::npos) << "the castle is not sent again";
    EXPECT_LE(text.size(), frame_cells);
    if (step % 2 == 0) {
      EXPECT_EQ(text.size(), frame_cells);
    }
    expect_shows(xterm, next);
  }
}

TEST_F(Renderer, TextRowsMovedUpByAnyCountGoOutAsOneScroll) {
  for (const int shift : {1, 3, 10, 23}) {
    ScreenOutput output(xterm_controls());
    output.resize(lines, columns);
    testing::TerminalModels xterm(lines, columns);
    Picture before(lines * columns);
    for (int line = 0; line < 24; ++line)
      write(before, line, U"Line number " + std::u32string(1, U'A' + static_cast<char32_t>(line)),
            line % 15 + 1);
    write(before, 24, U"status", 10);
    xterm.feed(output.picture(before, {0, 23}, std::nullopt));

    Picture after(lines * columns);
    std::copy(before.begin() + shift * columns, before.begin() + 24 * columns, after.begin());
    write(after, 23, U"new", 7);
    write(after, 24, U"status", 10);
    const std::string bytes = output.picture(after, {.first = 0, .last = 23, .moved = shift},
                                             std::nullopt);
    xterm.feed(bytes);
    SCOPED_TRACE(shift);
    EXPECT_EQ(bytes.find("\x1b[1;24r\x1b[24;1H"), 0u) << bytes;
    EXPECT_EQ(text_of(bytes), "new") << "only the new row is written";
    expect_shows(xterm, after);
  }
}

// The row is as in the last picture, but the scroll moves another under it.
TEST_F(Renderer, ARowLeftInPlaceWhileTheRestScrollsIsDrawnAgain) {
  for (int line = 0; line < 24; ++line)
    write(picture_, line, U"Row " + std::u32string(1, U'a' + static_cast<char32_t>(line)), 7);
  show(picture_);
  Picture after(lines * columns);
  std::copy(picture_.begin() + 3 * columns, picture_.begin() + 24 * columns, after.begin());
  std::copy(picture_.begin() + 5 * columns, picture_.begin() + 6 * columns,
            after.begin() + 5 * columns);
  show(after, {.first = 0, .last = 23, .moved = 3});
  expect_shows(xterm_, after);
}

}  // namespace
}  // namespace vorn::terminal
