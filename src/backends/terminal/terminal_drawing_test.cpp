// The terminal back-end on a pseudo-terminal: what it draws, in the palette's colours on
// black, centred and framed where there is room, and how little it sends for a change.
#include "backends/terminal/curses_terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/terminal/pty_terminal_fixture.h"

namespace vorn::terminal {
namespace {

TEST_F(PtyTerminal, ShowsTheModelWithThePalettesColours) {
  struct Case {
    const char* type;
    ColourDepth depth;
    ShownCell light_blue;
    ShownCell brown;
  };
  const std::vector<Case> cases{
      {"xterm-256color", ColourDepth::cube, {U'H', 63, false, false}, {U'E', 130, false, false}},
      {"xterm", ColourDepth::eight, {U'H', 4, true, false}, {U'E', 3, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CursesTerminal& terminal = open(c.type);
    EXPECT_EQ(terminal.colour_depth(), c.depth);
    Screen screen;
    write_row(screen, 3, U"HUGH: Zoë", Colour::light_blue);
    write_row(screen, 24, U"EXAMINER", Colour::brown);
    terminal.show(Frame{screen});

    EXPECT_EQ(shown_text(2, 0, 10), "HUGH: Zoë ");
    const ShownCell h = shown(2, 0);
    EXPECT_EQ(h.colour, c.light_blue.colour);
    EXPECT_EQ(h.bold, c.light_blue.bold);
    const ShownCell e = shown(23, 0);
    EXPECT_EQ(e.ch, c.brown.ch);
    EXPECT_EQ(e.colour, c.brown.colour);
    EXPECT_EQ(e.bold, c.brown.bold);
    EXPECT_NE(drain().find("Zo\xc3\xab"), std::string::npos);
    terminal_.reset();
  }
}

TEST_F(PtyTerminal, FramesTheCentredAreaInTheBorderColourWhereThereIsRoom) {
  resize_pty(30, 100);
  CursesTerminal& terminal = open();
  ASSERT_TRUE(terminal.layout().framed);
  Screen screen;
  screen.set_border(Colour::yellow);
  write_row(screen, 1, U"D R   V O R N", Colour::yellow);
  terminal.show(Frame{screen});

  // The area starts at line 2, column 10; the frame is one cell around it.
  EXPECT_EQ(shown_text(2, 10, 13), "D R   V O R N");
  for (auto [line, column] : {std::pair{1, 9}, {1, 90}, {27, 9}, {27, 90}, {14, 9}, {14, 90}}) {
    SCOPED_TRACE(::testing::Message() << line << ", " << column);
    const ShownCell frame = shown(line, column);
    EXPECT_TRUE(frame.reverse);
    EXPECT_EQ(frame.colour, terminal_colour(Colour::yellow, ColourDepth::cube).colour);
  }
  EXPECT_FALSE(shown(0, 9).reverse);
  EXPECT_FALSE(shown(14, 8).reverse);

  screen.set_border(Colour::black);
  terminal.show(Frame{screen});
  EXPECT_FALSE(shown(1, 9).reverse);
}

TEST_F(PtyTerminal, ShowsRowsOneToTwentyFourOnAnEightyByTwentyFourTerminal) {
  resize_pty(24, 80);
  CursesTerminal& terminal = open();
  Screen screen;
  write_row(screen, 1, U"first", Colour::light_grey);
  write_row(screen, 24, U"last", Colour::light_grey);
  terminal.show(Frame{screen});
  EXPECT_EQ(shown_text(0, 0, 5), "first");
  EXPECT_EQ(shown_text(23, 0, 4), "last");
}

// Measured here: a full screen of coloured text goes out in about 2200 bytes, the scroll
// that follows in about 60 (a region over the text rows, one line feed at its bottom, the
// new row), and a show with nothing new in none.
TEST_F(PtyTerminal, SendsOnlyWhatChangedAndAScrollAsOneScroll) {
  CursesTerminal& terminal = open();
  Screen screen;
  for (int row = 1; row <= text_rows; ++row) {
    std::u32string text = U"Row " + decode_utf8(std::to_string(row)) + U": ";
    while (text.size() < screen_columns)
      text += static_cast<char32_t>(U'a' + (text.size() + row) % 26);
    write_row(screen, row, text, colour_numbered(row % 15 + 1));
  }
  terminal.show(Frame{screen});
  const std::size_t full = drain().size();
  EXPECT_GT(full, 1900u);

  terminal.show(Frame{screen});
  EXPECT_LE(drain().size(), 8u);

  screen.scroll_text_rows();
  write_row(screen, 24, U"The new bottom row", Colour::yellow);
  terminal.show(Frame{.screen = screen, .scrolled = 1});
  const std::size_t scroll = drain().size();
  EXPECT_LT(scroll, 100u) << "a scroll cost " << scroll << " bytes; the full screen " << full;
  EXPECT_EQ(shown_text(0, 0, 7), "Row 2: ");
  EXPECT_EQ(shown_text(23, 0, 18), "The new bottom row");
}

// Every cell goes out in a colour of its own on black, light grey included: curses' normal
// pair would show the terminal's own background, white on a light theme.
TEST_F(PtyTerminal, EverythingIsDrawnOnBlackWhateverTheTerminalsOwnBackground) {
  CursesTerminal& terminal = open();
  Screen screen;
  terminal.place_cursor(2, 1);
  terminal.show(Frame{screen});
  // The colours set stay set from one show to the next: follow them from the first one.
  std::string bytes = drain();

  write_row(screen, 1, U"Press Enter", Colour::light_grey);
  write_row(screen, 2, U"MERLIN: What is your name?", Colour::light_magenta);
  for (int column = 1; column <= 21; ++column)
    screen.at(3, column) = Cell{U'-', column % 2 == 0 ? Colour::dark_grey : Colour::light_grey};
  for (int colour = 0; colour < palette_size; ++colour)
    screen.at(4, colour * 2 + 1) = Cell{U'#', colour_numbered(colour)};
  terminal.show(Frame{screen});
  bytes += drain();

  screen.at(5, 1) = Cell{U'4', Colour::light_grey};  // a grey key echoed
  terminal.place_cursor(5, 2);
  terminal.show(Frame{screen});
  bytes += drain();
  screen.scroll_text_rows();
  terminal.show(Frame{screen});
  bytes += drain();

  std::string why;
  EXPECT_TRUE(everything_on_black(bytes, why)) << why;
  EXPECT_EQ(shown(0, 0).colour, 207);  // MERLIN's light magenta, scrolled up a row
  EXPECT_EQ(shown(3, 0).colour, 248);  // the grey key
}

// Words in one colour go out as one run, blanks and all, and a key echoed costs little.
TEST_F(PtyTerminal, SendsALineOfWordsAsOneRunAndAKeyInAFewBytes) {
  CursesTerminal& terminal = open();
  Screen screen;
  write_row(screen, 1, U"SQUIRE: Your second objective", Colour::yellow);
  terminal.place_cursor(2, 1);
  terminal.show(Frame{screen});
  EXPECT_NE(drain().find("SQUIRE: Your second objective"), std::string::npos);

  screen.at(2, 1) = Cell{U'4', Colour::light_grey};
  terminal.place_cursor(2, 2);
  terminal.show(Frame{screen});
  const std::string key = drain();
  EXPECT_LE(key.size(), 14u);  // its colour and the key; the cursor is already there
  EXPECT_EQ(shown(1, 0).colour, 248);
}

}  // namespace
}  // namespace vorn::terminal
