// The renderer's choices, on the sequences of a common colour terminal.
#include "console/terminal/output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::terminal {
namespace {

Controls xterm_controls(int colours = 16) {
  Controls c;
  c.cup = "\x1b[%i%p1%d;%p2%dH";
  c.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  c.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  c.sgr0 = "\x1b(B\x1b[m";
  c.bold = "\x1b[1m";
  c.rev = "\x1b[7m";
  c.csr = "\x1b[%i%p1%d;%p2%dr";
  c.ind = "\n";
  c.indn = "\x1b[%p1%dS";
  c.el = "\x1b[K";
  c.clear = "\x1b[H\x1b[2J";
  c.civis = "\x1b[?25l";
  c.cnorm = "\x1b[?12l\x1b[?25h";
  c.cr = "\r";
  c.cud1 = "\n";
  c.cud = "\x1b[%p1%dB";
  c.cuf = "\x1b[%p1%dC";
  c.erase_is_black = true;
  c.colours = colours;
  return c;
}

constexpr int lines = 25;
constexpr int columns = 80;
constexpr std::string_view reset = "\x1b(B\x1b[m";
constexpr std::string_view black = "\x1b[40m";

using Picture = std::vector<ShownCell>;

void write(Picture& picture, int line, std::u32string_view text, int colour, bool bold = false,
           int column = 0) {
  for (std::size_t i = 0; i < text.size(); ++i)
    picture[static_cast<std::size_t>(line * columns + column) + i] =
        ShownCell{text[i], colour, bold};
}

std::size_t count(std::string_view bytes, std::string_view part) {
  std::size_t n = 0;
  for (std::size_t at = bytes.find(part); at != std::string_view::npos;
       at = bytes.find(part, at + part.size()))
    ++n;
  return n;
}

void expect_shows(const ScreenOutput& output, const Picture& picture) {
  for (int line = 0; line < lines; ++line)
    for (int column = 0; column < columns; ++column) {
      const ShownCell& want = picture[static_cast<std::size_t>(line * columns + column)];
      const ShownCell& shown = output.shown(line, column);
      if (want.ch == U' ' && !want.reverse) {
        EXPECT_TRUE(shown.ch == U' ' && !shown.reverse) << line << ", " << column;
      } else {
        EXPECT_EQ(shown, want) << line << ", " << column;
      }
    }
}

class Renderer : public ::testing::Test {
 protected:
  explicit Renderer(Controls controls = xterm_controls()) : output_(std::move(controls)) {
    output_.resize(lines, columns);
  }
  void SetUp() override {
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) std::setlocale(LC_ALL, "");
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
  std::string show(const Picture& picture, ScrollRows scroll = {0, 23}) {
    return output_.picture(picture, scroll, Cursor{24, 0});
  }
  ScreenOutput output_;
  Picture picture_ = Picture(lines * columns);
};

TEST_F(Renderer, ARunOfWordsInOneColourCostsOneColourAndNothingTwice) {
  write(picture_, 2, U"SQUIRE: Your second objective", 14);
  write(picture_, 3, U"Zoë", 14);
  const std::string first = show(picture_);
  EXPECT_EQ(count(first, "\x1b[96m"), 1u) << first;
  EXPECT_NE(first.find("SQUIRE: Your second objective"), std::string::npos);
  EXPECT_NE(first.find("\r\nZo\xc3\xab"), std::string::npos) << "down a line, cheaply";
  expect_shows(output_, picture_);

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
  expect_shows(output_, picture_);
}

TEST_F(Renderer, BrightColoursOnEightColoursAreBoldAndEndWithAReset) {
  ScreenOutput output(xterm_controls(8));
  output.resize(lines, columns);
  write(picture_, 0, U"bright", 4, true);
  write(picture_, 0, U"dark", 4, false, 7);
  const std::string bytes = output.picture(picture_, {}, std::nullopt);
  const std::size_t bold = bytes.find("\x1b[1m\x1b[34mbright");
  ASSERT_NE(bold, std::string::npos) << bytes;
  EXPECT_NE(bytes.find(std::string(reset) + std::string(black) + "\x1b[34mdark", bold),
            std::string::npos)
      << bytes;
  EXPECT_EQ(output.shown(0, 0), (ShownCell{U'b', 4, true, false}));
}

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
  const std::string bytes = show(moved);
  // The region over the text rows, one line feed at its bottom, the whole screen again.
  EXPECT_EQ(bytes.find("\x1b[1;24r\x1b[24;1H\n\x1b[1;25r"), 0u) << bytes;
  EXPECT_NE(bytes.find("The new bottom row"), std::string::npos);
  EXPECT_LT(bytes.size(), 60u) << bytes;
  expect_shows(output_, moved);

  // Exactly the game's size: the whole terminal scrolls, no region needed.
  ScreenOutput whole(xterm_controls());
  whole.resize(24, columns);
  Picture small(24 * columns);
  for (int line = 0; line < 24; ++line)
    write(small, line, U"Row " + std::u32string(1, U'a' + static_cast<char32_t>(line)), 7);
  whole.picture(small, {0, 23}, std::nullopt);
  std::rotate(small.begin(), small.begin() + columns, small.end());
  std::fill(small.end() - columns, small.end(), ShownCell{});
  EXPECT_EQ(whole.picture(small, {0, 23}, std::nullopt), "\x1b[24;1H\n");
}

// Without background colour erase an erase would leave the terminal's own background.
TEST_F(Renderer, ATerminalThatErasesInItsOwnBackgroundGetsBlanksWritten) {
  Controls controls = xterm_controls();
  controls.erase_is_black = false;
  ScreenOutput output(controls);
  output.resize(lines, columns);
  write(picture_, 0, U"text", 7);
  const std::string first = output.picture(picture_, {0, 23}, std::nullopt);
  EXPECT_EQ(first.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(count(first, " "), static_cast<std::size_t>(lines * columns - 4))
      << "every cell but the text";

  Picture cleared(lines * columns);
  const std::string erased = output.picture(cleared, {0, 23}, std::nullopt);
  EXPECT_EQ(erased.find("\x1b[K"), std::string::npos) << erased;
  expect_shows(output, cleared);
}

}  // namespace
}  // namespace vorn::terminal
