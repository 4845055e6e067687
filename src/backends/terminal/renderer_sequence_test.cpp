// Game-like pictures in turn on terminals of every kind, each followed on the model.
#include "testing/terminal/renderer_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vorn::terminal {
namespace {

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
    testing::TerminalModels xterm(lines, width, terminal.controls.erase_is_black,
                                 terminal.controls.colours);
    const bool drawn = !terminal.controls.underline.empty();
    int row = 0;
    int at = 0;  // the cursor's column in the game
    for (int step = 0; step < 400; ++step) {
      const int what = number(11);
      int moved = 0;  // the rows the step scrolled, as the game would tell it
      if (what < 4) {  // a key typed at the prompt
        const int typed = number(80);
        set(row, typed, ShownCell{U'a' + static_cast<char32_t>(number(26)), 7});
        at = std::min(typed + 1, columns - 1);
      } else if (what < 6) {  // a few rows scroll up, the new ones written
        const int shift = 1 + number(4);
        moved = shift;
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
      const std::string bytes =
          output.picture(picture, {.first = 0, .last = 23, .moved = moved}, cursor);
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
