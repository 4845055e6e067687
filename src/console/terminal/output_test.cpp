// The renderer's choices, on the sequences of a common colour terminal.
#include "console/terminal/output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cwchar>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal/shown_cells.h"
#include "console/terminal/xterm_model.h"
#include "console/utf8.h"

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
  c.ed = "\x1b[J";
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

// The terminal shows the cell wanted: a blank in any colour for a blank, else the same
// character, marks (numbered by `output`) and attributes.
bool shows(const testing::XtermModel::Shown& shown, const ShownCell& want,
           const ScreenOutput* output) {
  if (plain_blank(want)) return plain_blank(shown.cell) && shown.marks.empty();
  ShownCell bare = want;
  bare.marks = 0;
  const std::u32string_view marks = output != nullptr ? output->marks(want.marks) : U"";
  return shown.cell == bare && shown.marks == marks;
}

std::string described(const ShownCell& cell) {
  return "'" + encode_utf8(cell.ch) + "' colour " + std::to_string(cell.colour) +
         (cell.bold ? " bold" : "") + (cell.reverse ? " reverse" : "") +
         (cell.underline ? " underline" : "") + (cell.wide ? " wide" : "") + " marks " +
         std::to_string(cell.marks);
}

// What the terminal shows after the bytes is the picture, every cell on black.
void expect_shows(const testing::XtermModel& xterm, const Picture& picture,
                  const ScreenOutput* output = nullptr) {
  const int width = xterm.columns();
  for (int line = 0; line < xterm.lines(); ++line)
    for (int column = 0; column < width; ++column) {
      const ShownCell& want = picture[static_cast<std::size_t>(line * width + column)];
      const testing::XtermModel::Shown& shown = xterm.at(line, column);
      EXPECT_TRUE(shows(shown, want, output))
          << line << ", " << column << ": " << described(shown.cell) << " and "
          << encode_utf8(shown.marks) << ", not " << described(want);
      EXPECT_EQ(shown.background, 0) << line << ", " << column;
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
  // The bytes for the picture, which the terminal model follows.
  std::string show(const Picture& picture, ScrollRows scroll = {0, 23}) {
    std::string bytes = output_.picture(picture, scroll, Cursor{24, 0});
    xterm_.feed(bytes);
    return bytes;
  }
  ScreenOutput output_;
  testing::XtermModel xterm_{lines, columns};
  Picture picture_ = Picture(lines * columns);
};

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
  EXPECT_EQ(whole.picture(small, {0, 23}, std::nullopt), "\x1b[24;1H\n");
}

// Without background colour erase an erase would leave the terminal's own background.
TEST_F(Renderer, ATerminalThatErasesInItsOwnBackgroundGetsBlanksWritten) {
  Controls controls = xterm_controls();
  controls.erase_is_black = false;
  ScreenOutput output(controls);
  output.resize(lines, columns);
  testing::XtermModel xterm(lines, columns, false);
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

// The text of the bytes, every control sequence and line move taken out.
std::string text_of(std::string_view bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\x1b') {
      if (i + 1 < bytes.size() && bytes[i + 1] == '(') {
        i += 2;
        continue;
      }
      for (i += 2; i < bytes.size() && !(bytes[i] >= '@' && bytes[i] <= '~'); ++i) {
      }
    } else if (bytes[i] != '\r' && bytes[i] != '\n') {
      text += bytes[i];
    }
  }
  return text;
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
  testing::XtermModel xterm(tall, wide);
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
    testing::XtermModel xterm(lines, columns);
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
    const std::string bytes = output.picture(after, {0, 23}, std::nullopt);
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
  show(after);
  expect_shows(xterm_, after);
}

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
  testing::XtermModel shell(2, columns);  // the line end moves to the second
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
      testing::XtermModel xterm(lines, columns);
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

// Game-like pictures in turn: typing, scrolls of a few rows, new pages under a heading
// that stays, clears, reversed cells, a frame, the cursor moving and hidden; words with
// wide characters and combining marks among the letters. The bytes, followed on a model
// of the terminal, show every picture, each cell on black, and the cursor where it is,
// drawn underlined where the terminal cannot colour its own.
TEST_F(Renderer, EveryPictureShowsOnTheTerminalAfterEveryKindOfChange) {
  Controls no_erase_colour = xterm_controls();
  no_erase_colour.erase_is_black = false;
  Controls no_region = xterm_controls();
  no_region.csr.clear();
  no_region.indn.clear();
  Controls no_screen_erase = xterm_controls();
  no_screen_erase.ed.clear();
  Controls drawn_cursor = xterm_controls();
  drawn_cursor.underline = "\x1b[4m";
  drawn_cursor.underline_off = "\x1b[24m";
  drawn_cursor.cub1 = "\b";
  Controls drawn_cursor_reset = drawn_cursor;  // underline ends only with a reset
  drawn_cursor_reset.underline_off.clear();
  drawn_cursor_reset.cub1.clear();
  struct Terminal {
    const char* name;
    Controls controls;
    int width;
    int left;  // where the game's 80 columns start
  };
  const std::vector<Terminal> terminals{
      {"colour xterm", xterm_controls(), columns, 0},
      {"no background colour erase", no_erase_colour, columns, 0},
      {"no scroll region", no_region, columns, 0},
      {"no erase below", no_screen_erase, columns, 0},
      {"wide, the game in the middle", xterm_controls(), 130, 25},
      {"a drawn cursor", drawn_cursor, columns, 0},
      {"a drawn cursor, wide", drawn_cursor_reset, 130, 25}};
  for (const Terminal& terminal : terminals) {
    SCOPED_TRACE(terminal.name);
    const int width = terminal.width;
    std::mt19937 draw(14);
    auto number = [&](int below) {
      return static_cast<int>(draw() % static_cast<unsigned>(below));
    };
    Picture picture(static_cast<std::size_t>(lines * width));
    ScreenOutput output(terminal.controls);
    auto cell = [&](int line, int column) -> ShownCell& {
      return picture[static_cast<std::size_t>(line * width + terminal.left + column)];
    };
    // As the screen model writes: a character over half of a wide one blanks the other half.
    auto set = [&](int line, int column, ShownCell wanted) {
      for (int c = column; c <= column + (wanted.wide ? 1 : 0); ++c) {
        if (cell(line, c).wide) cell(line, c + 1) = ShownCell{};
        if (cell(line, c).ch == 0) cell(line, c - 1) = ShownCell{};
      }
      cell(line, column) = wanted;
      if (wanted.wide) {
        ShownCell right = wanted;
        right.ch = 0;
        right.wide = false;
        right.marks = 0;
        cell(line, column + 1) = right;
      }
    };
    const std::u32string_view accents[] = {U"\u0301", U"\u0308", U"\u0323\u0302"};
    const char32_t wide[] = {U'\u6f22', U'\u5b57', U'\U0001F600'};
    auto words = [&](int line, int length, int colour, bool bold = false) {
      for (int column = 0; column < length; ++column) {
        ShownCell letter{number(9) == 0    ? U' '
                         : number(20) == 0 ? U'ë'
                                           : U'a' + static_cast<char32_t>(number(26)),
                         colour, bold};
        if (number(12) == 0 && column + 1 < columns) {
          letter.ch = wide[number(3)];
          letter.wide = true;
        }
        if (letter.ch != U' ' && number(15) == 0) letter.marks = output.marks_number(accents[number(3)]);
        set(line, column, letter);
        if (letter.wide) ++column;
      }
    };
    auto rows = [&](int first, int last) {
      return std::pair{picture.begin() + first * width, picture.begin() + last * width};
    };
    output.resize(lines, width);
    testing::XtermModel xterm(lines, width, terminal.controls.erase_is_black);
    const bool drawn = !terminal.controls.underline.empty();
    int row = 0;
    int at = 0;  // the cursor's column in the game
    for (int step = 0; step < 400; ++step) {
      const int what = number(11);
      if (what < 4) {  // a key typed at the prompt
        const int typed = number(80);
        set(row, typed, ShownCell{U'a' + static_cast<char32_t>(number(26)), 7});
        at = std::min(typed + 1, columns - 1);
      } else if (what < 6) {  // a few rows scroll up, the new ones written
        const int shift = 1 + number(4);
        std::copy(rows(shift, 24).first, rows(shift, 24).second, picture.begin());
        std::fill(rows(24 - shift, 24).first, rows(24 - shift, 24).second,
                  ShownCell{U' ', number(16)});
        for (int line = 24 - shift; line < 24; ++line) words(line, number(70), number(16));
        row = 23;
      } else if (what == 6) {  // a new page under a heading that stays
        std::fill(rows(3, 24).first, rows(3, 24).second, ShownCell{});
        for (int line = 3; line < 3 + number(20); ++line)
          words(line, number(79), number(16), number(5) == 0);
        row = 3;
      } else if (what == 7) {  // cleared and a few words
        std::fill(picture.begin(), picture.end(), ShownCell{U' ', number(16)});
        words(number(24), 10, number(16));
        row = 0;
      } else if (what == 8) {  // a reversed bar on the bottom line
        for (int column = 0; column < columns - 1; ++column)
          set(24, column, ShownCell{U' ', number(16), false, number(2) == 0});
      } else if (what == 9 && terminal.left > 0) {  // the frame's sides flash
        const ShownCell side = number(2) == 0 ? ShownCell{} : ShownCell{U' ', 14, false, true};
        for (int line = 0; line < lines; ++line) cell(line, -1) = cell(line, columns) = side;
      }  // else nothing changed
      // The cursor stays hidden a step in five, as in pauses.
      const std::optional<Cursor> cursor =
          number(5) == 0 ? std::nullopt : std::optional(Cursor{row, terminal.left + at});
      const std::string bytes = output.picture(picture, {0, 23}, cursor);
      xterm.feed(bytes);
      ASSERT_EQ(xterm.cursor_visible(), cursor && !drawn) << "step " << step;
      if (cursor) {
        ASSERT_EQ(xterm.line(), cursor->line) << "step " << step;
        ASSERT_EQ(xterm.column(), cursor->column) << "step " << step;
      }
      // The drawn cursor underlines the whole character it is on.
      int under = cursor ? cursor->column : -1;
      if (cursor && picture[static_cast<std::size_t>(cursor->line * width + under)].ch == 0) --under;
      for (int line = 0; line < lines; ++line)
        for (int column = 0; column < width; ++column) {
          ShownCell want = picture[static_cast<std::size_t>(line * width + column)];
          if (drawn && cursor && line == cursor->line &&
              (column == under || (column == under + 1 && want.ch == 0))) {
            want.colour = 7;
            want.bold = false;
            want.reverse = false;
            want.underline = true;
          }
          const testing::XtermModel::Shown& shown = xterm.at(line, column);
          ASSERT_TRUE(shows(shown, want, &output))
              << "step " << step << ", " << line << ", " << column << ": "
              << described(shown.cell) << ", not " << described(want);
          ASSERT_EQ(shown.background, 0) << "step " << step << ", " << line << ", " << column;
        }
    }
  }
}

}  // namespace
}  // namespace vorn::terminal
