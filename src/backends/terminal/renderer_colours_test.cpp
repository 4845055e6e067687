// The renderer's colours: runs of one colour, black after every reset, bold for the
// bright ones on eight, and blanks written where an erase would leave the theme's own.
#include "testing/terminal/renderer_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn::terminal {
namespace {

TEST_F(Renderer, ARunOfWordsInOneColourCostsOneColourAndNothingTwice) {
  write(picture_, 2, U"SQUIRE: Your second objective", 14);
  write(picture_, 3, U"Zoë", 14);
  const std::string first = show(picture_);
  EXPECT_EQ(count(first, "\x1b[96m"), 1u) << first;
  EXPECT_NE(first.find("SQUIRE: Your second objective"), std::string::npos);
  EXPECT_NE(first.find("\r\nZo\xc3\xab"), std::string::npos) << "down a line, cheaply";
  expect_shows(xterm_, picture_);

  EXPECT_EQ(show(picture_), "") << "nothing new, nothing sent";
}

// A reset may leave the terminal's own background, light on some: black follows every one.
TEST_F(Renderer, TheBackgroundIsSetOnceAfterEveryResetAndOnlyThen) {
  for (int line = 0; line < 4; ++line) write(picture_, line, U"word", line % 2 == 0 ? 9 : 1);
  picture_[5 * columns] = ShownCell{U' ', 14, false, true};  // a frame cell
  write(picture_, 6, U"after", 7);
  const std::string bytes = show(picture_);
  EXPECT_EQ(count(bytes, reset), count(bytes, black)) << bytes;
  for (std::size_t at = bytes.find(reset); at != std::string::npos;
       at = bytes.find(reset, at + 1))
    EXPECT_EQ(bytes.substr(at + reset.size(), black.size()), black);
  EXPECT_EQ(bytes.find(reset), 0u) << "nothing goes out before the first reset";
  EXPECT_EQ(count(bytes, reset), 2u) << "the clear, then leaving the reversed frame";
  expect_shows(xterm_, picture_);
}

TEST_F(Renderer, BrightColoursOnEightColoursAreBoldAndEndWithAReset) {
  ScreenOutput output(xterm_controls(8));
  output.resize(lines, columns);
  write(picture_, 0, U"bright", 4, true);
  write(picture_, 0, U"dark", 4, false, 7);
  const std::string bytes = output.picture(picture_, {}, std::nullopt);
  xterm_.feed(bytes);
  const std::size_t bold = bytes.find("\x1b[1m\x1b[34mbright");
  ASSERT_NE(bold, std::string::npos) << bytes;
  EXPECT_NE(bytes.find(std::string(reset) + std::string(black) + "\x1b[34mdark", bold),
            std::string::npos)
      << bytes;
  EXPECT_EQ(xterm_.at(0, 0).cell, (ShownCell{U'b', 4, true, false}));
  EXPECT_EQ(xterm_.at(0, 7).cell, (ShownCell{U'd', 4, false, false}));
  expect_shows(xterm_, picture_);
}

// Without background colour erase an erase would leave the terminal's own background.
TEST_F(Renderer, ATerminalThatErasesInItsOwnBackgroundGetsBlanksWritten) {
  Controls controls = xterm_controls();
  controls.erase_is_black = false;
  ScreenOutput output(controls);
  output.resize(lines, columns);
  testing::TerminalModels xterm(lines, columns, false);
  write(picture_, 0, U"text", 7);
  const std::string first = output.picture(picture_, {0, 23}, std::nullopt);
  xterm.feed(first);
  expect_shows(xterm, picture_);
  EXPECT_EQ(first.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(count(first, " "), static_cast<std::size_t>(lines * columns - 4))
      << "every cell but the text";

  Picture cleared(lines * columns);
  const std::string erased = output.picture(cleared, {0, 23}, std::nullopt);
  xterm.feed(erased);
  EXPECT_EQ(erased.find("\x1b[K"), std::string::npos) << erased;
  expect_shows(xterm, cleared);
}

}  // namespace
}  // namespace vorn::terminal
