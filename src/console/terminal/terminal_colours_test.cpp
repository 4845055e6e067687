// The bytes each kind of terminal gets: its colours, its cursor, the credits left on the
// shell, and never a delay written out as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/terminal/curses_terminal.h"
#include "console/terminal/pty_terminal_fixture.h"

namespace vorn::terminal {
namespace {

// Descriptions this machine may lack, compiled for the test: one taking RGB values as
// ncurses' direct-colour entries do, and one of sixteen colours.
constexpr std::string_view test_descriptions = R"(
vorn-direct|a terminal of direct colour for the tests,
	colors#0x1000000, pairs#0x10000, RGB,
	setab=\E[%?%p1%{8}%<%t4%p1%d%e48\:2\:\:%p1%{65536}%/%d\:%p1%{256}%/%{255}%&%d\:%p1%{255}%&%d%;m,
	setaf=\E[%?%p1%{8}%<%t3%p1%d%e38\:2\:\:%p1%{65536}%/%d\:%p1%{256}%/%{255}%&%d\:%p1%{255}%&%d%;m,
	use=xterm-256color,
vorn-16color|a terminal of sixteen colours for the tests,
	colors#16, pairs#256,
	setab=\E[%?%p1%{8}%<%t%p1%{40}%+%e%p1%{92}%+%;%dm,
	setaf=\E[%?%p1%{8}%<%t%p1%{30}%+%e%p1%{82}%+%;%dm,
	use=xterm,
)";

class TerminalColours : public PtyTerminal {
 protected:
  void SetUp() override {
    PtyTerminal::SetUp();
    folder_ = std::filesystem::temp_directory_path() /
              ("vorn-terminfo-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "test.src") << test_descriptions;
    const std::string compile = "tic -x -o '" + folder_.string() + "' '" +
                                (folder_ / "test.src").string() + "' >/dev/null 2>&1";
    compiled_ = std::system(compile.c_str()) == 0;
    if (compiled_) setenv("TERMINFO", folder_.c_str(), 1);
  }
  void TearDown() override {
    PtyTerminal::TearDown();
    unsetenv("TERMINFO");
    std::filesystem::remove_all(folder_);
  }

  // The bytes of a screen with dark grey, light red and light grey on it.
  std::string bytes_of_a_screen(CursesTerminal& terminal) {
    Screen screen;
    write_row(screen, 1, U"DR VORN: You fools", 8);
    write_row(screen, 2, U"Magic Code", 12);
    write_row(screen, 3, U"Floating", 4);
    write_row(screen, 4, U"Press Enter", 7);
    terminal.show(screen);
    return drain();
  }

  // The bytes of `screen` with a line waiting for a key, the cursor hidden.
  std::string waiting_for_a_key(CursesTerminal& terminal, Screen& screen) {
    write_row(screen, 1, U"Press [SPACE]", 7);
    terminal.hide_cursor();
    terminal.show(screen);
    return drain();
  }

  // The bytes of `screen` with the name prompt on its second row, the cursor after it.
  std::string at_the_name_prompt(CursesTerminal& terminal, Screen& screen) {
    write_row(screen, 2, U"Enter your name: ", 7);
    terminal.place_cursor(2, 18);
    terminal.show(screen);
    return drain();
  }

  // The bytes the terminal leaves on the shell's screen when the game ends on `screen`.
  std::string left_on_the_shell(CursesTerminal& terminal, const Screen& screen) {
    terminal.show(screen);
    drain();
    terminal.keep_last_screen();
    terminal_.reset();
    return drain();
  }

  std::filesystem::path folder_;
  bool compiled_ = false;
};

struct KindCase {
  const char* type;
  const char* announced;
  bool theme;
  bool needs_compiled;  // one of the test's own descriptions
  std::vector<std::string> sent;
  std::vector<std::string> never;
};

TEST_F(TerminalColours, EachKindOfTerminalGetsTheColoursItTakes) {
  const std::vector<KindCase> cases{
      // Direct colour, by the description or by the announcement: the exact RGB on RGB black.
      {"vorn-direct", "", false, true,
       {"\x1b[38;2;85;85;85mDR", "\x1b[38;2;255;85;85mMagic", "\x1b[38;2;170;0;0mFloating",
        "\x1b[48;2;0;0;0m"},
       {"\x1b[40m", "\x1b[90m", "38:2"}},
      {"xterm-256color", "truecolor", false, false,
       {"\x1b[38;2;85;85;85mDR", "\x1b[38;2;170;170;170mPress", "\x1b[48;2;0;0;0m"},
       {"\x1b[40m", "\x1b[38;5;"}},
      {"xterm", "24bit", false, false, {"\x1b[38;2;255;85;85mMagic"}, {"\x1b[1m"}},
      // 256 colours: only the fixed entries, never the theme's 0-15.
      {"xterm-256color", "", false, false,
       {"\x1b[38;5;240mDR", "\x1b[38;5;203mMagic", "\x1b[38;5;124mFloating",
        "\x1b[38;5;248mPress", "\x1b[48;5;16m"},
       {"\x1b[40m", "\x1b[90m", "\x1b[91m", "\x1b[31m", "\x1b[37m", "\x1b[1m"}},
      // Sixteen, by the description, by the announcement, or asked for.
      {"vorn-16color", "", false, true,
       {"\x1b[90mDR", "\x1b[91mMagic", "\x1b[31mFloating", "\x1b[40m"}, {"\x1b[1m"}},
      {"xterm", "256color", false, false, {"\x1b[90mDR", "\x1b[91mMagic"}, {"\x1b[1m"}},
      {"xterm-256color", "truecolor", true, false,
       {"\x1b[90mDR", "\x1b[91mMagic", "\x1b[37mPress", "\x1b[40m"}, {"38;", "48;"}},
      // A true eight: bold for the bright ones.
      {"xterm", "", false, false, {"\x1b[1m\x1b[30mDR", "\x1b[31mMagic"}, {"\x1b[90m"}},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.type << ", COLORTERM=" << c.announced
                                      << (c.theme ? ", the theme's colours" : ""));
    if (c.needs_compiled && !compiled_) {
      std::printf("tic could not compile the test's descriptions: %s is left out\n", c.type);
      continue;
    }
    const std::string bytes = bytes_of_a_screen(open(c.type, c.announced, c.theme));
    for (const std::string& part : c.sent)
      EXPECT_NE(bytes.find(part), std::string::npos)
          << printable(part) << " in " << printable(bytes);
    for (const std::string& part : c.never)
      EXPECT_EQ(bytes.find(part), std::string::npos)
          << printable(part) << " in " << printable(bytes);
    terminal_.reset();
  }
}

TEST_F(TerminalColours, NoDelayIsEverWrittenOut) {
  for (const char* type : {"vt100", "vt102"}) {
    SCOPED_TRACE(type);
    CursesTerminal& terminal = open(type);
    std::string bytes = bytes_of_a_screen(terminal);
    Screen screen;
    terminal.place_cursor(2, 1);
    terminal.show(screen);
    terminal.keep_last_screen();
    terminal_.reset();
    bytes += drain();
    EXPECT_EQ(bytes.find("$<"), std::string::npos) << printable(bytes);
    EXPECT_NE(bytes.find("\x1b[H"), std::string::npos) << "a screen was drawn";
  }
}

// The colour codes an output sets (30-49, 90-107, 38 and 48 with theirs), for a failure.
std::vector<int> colour_codes(const std::string& bytes) {
  std::vector<int> found;
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos;
       at = bytes.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) != 0 ||
                                  bytes[end] == ';' || bytes[end] == ':'))
      ++end;
    if (end >= bytes.size() || bytes[end] != 'm') continue;
    for (std::size_t start = at + 2; start < end;) {
      const std::size_t stop = std::min(bytes.find_first_of(";:", start), end);
      const int code = stop > start ? std::stoi(bytes.substr(start, stop - start)) : 0;
      if ((code >= 30 && code <= 49) || (code >= 90 && code <= 107)) found.push_back(code);
      start = stop + 1;
    }
  }
  return found;
}

// Without colours, a course held (red) and one not held (light red) must still differ, and
// injuries (red) the narration around them (dark grey); no colour is ever sent.
TEST_F(TerminalColours, WithoutColoursTheMeaningStaysInBoldAndDim) {
  struct Case {
    const char* what;
    const char* type;
    const char* no_colour;
    ShownCell narration;  // how dark grey shows
  };
  const std::vector<Case> cases{
      {"a terminal of no colours, which has no dim either", "vt100", "",
       {.colour = 7, .bold = true}},
      {"NO_COLOR on a terminal of 256", "xterm-256color", "1", {.colour = 7, .dim = true}},
      {"NO_COLOR on direct colours", "xterm-256color", "yes", {.colour = 7, .dim = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CursesTerminal& terminal = open_with({.type = c.type,
                                          .announced_colours = "truecolor",
                                          .no_colour = c.no_colour,
                                          .ask_terminal = true});
    EXPECT_EQ(opened_.find("\x1b[c"), std::string::npos) << "nothing asked: no colour is wanted";
    const std::string bytes = bytes_of_a_screen(terminal);
    EXPECT_TRUE(colour_codes(bytes).empty()) << printable(bytes);
    const ShownCell narration = terminal.shown(0, 0);
    const ShownCell not_held = terminal.shown(1, 0);
    const ShownCell held = terminal.shown(2, 0);
    const ShownCell prompt = terminal.shown(3, 0);
    EXPECT_EQ(narration, (ShownCell{.ch = U'D', .colour = c.narration.colour,
                                    .bold = c.narration.bold, .dim = c.narration.dim}));
    EXPECT_EQ(not_held, (ShownCell{.ch = U'M', .colour = 7, .bold = true}));
    EXPECT_EQ(held, (ShownCell{.ch = U'F', .colour = 7}));
    EXPECT_EQ(prompt, (ShownCell{.ch = U'P', .colour = 7}));
    EXPECT_EQ(bytes.find("\x1b[2m") != std::string::npos, c.narration.dim) << printable(bytes);
    terminal_.reset();
  }
  // An empty NO_COLOR is as good as none.
  CursesTerminal& coloured = open_with({.type = "xterm-256color", .no_colour = ""});
  EXPECT_EQ(coloured.colour_depth(), ColourDepth::cube);
}

// Light themes draw the cursor black, as the game's background.
TEST_F(TerminalColours, TheCursorShowsOnlyWhereThePlayerTypesAndInALightColour) {
  CursesTerminal& terminal = open();
  Screen screen;
  const std::string waiting = waiting_for_a_key(terminal, screen);
  EXPECT_NE(waiting.find("\x1b[?25l"), std::string::npos) << printable(waiting);
  EXPECT_EQ(waiting.find("\x1b[?25h"), std::string::npos) << printable(waiting);
  EXPECT_EQ(waiting.find("\x1b]12;"), std::string::npos) << "no cursor, no colour for it";

  const std::string typing = at_the_name_prompt(terminal, screen);
  EXPECT_NE(typing.find("\x1b[?25h"), std::string::npos) << printable(typing);
  EXPECT_NE(typing.find("\x1b]12;#AAAAAA\x07"), std::string::npos) << printable(typing);

  terminal.hide_cursor();
  terminal.show(screen);
  EXPECT_NE(drain().find("\x1b[?25l"), std::string::npos);

  terminal_.reset();
  EXPECT_NE(drain().find("\x1b]112\x07"), std::string::npos) << "the theme's cursor back";
}

// A screen just cleared leaves the pen in the terminal's own colour, black on a light theme,
// which some terminals draw the cursor in: the pen is light grey before the cursor shows.
TEST_F(TerminalColours, TheCursorOnAFreshScreenIsInkedLightGrey) {
  CursesTerminal& terminal = open();
  terminal.place_cursor(3, 1);
  terminal.show(Screen{});
  const std::string bare = drain();
  const std::size_t ink = bare.find("\x1b[38;5;248m");
  EXPECT_NE(ink, std::string::npos) << printable(bare);
  EXPECT_LT(ink, bare.find("\x1b[?25h")) << printable(bare);
}

// Where the cursor's colour cannot be set, the game draws it: the cell under it underlined
// in light grey, the terminal's own cursor hidden but where the player types.
TEST_F(TerminalColours, WithoutACursorColourTheCursorCellIsDrawnUnderlined) {
  for (const char* type : {"rxvt-unicode-256color", "screen-256color"}) {
    SCOPED_TRACE(type);
    CursesTerminal& terminal = open(type);
    Screen screen;
    const std::string waiting = waiting_for_a_key(terminal, screen);
    EXPECT_NE(waiting.find("\x1b[?25l"), std::string::npos) << printable(waiting);
    EXPECT_EQ(waiting.find("\x1b[4m"), std::string::npos) << printable(waiting);
    EXPECT_FALSE(shown(0, 0).underline);

    const std::string typing = at_the_name_prompt(terminal, screen);
    // Underlined, then the hidden cursor back over it; the pen is light grey on black.
    EXPECT_NE(typing.find("\x1b[4m \b"), std::string::npos) << printable(typing);
    EXPECT_EQ(typing.find("\x1b[?25h"), std::string::npos) << printable(typing);
    EXPECT_EQ(typing.find("\x1b]12;"), std::string::npos) << printable(typing);
    EXPECT_EQ(shown(1, 17), (ShownCell{U' ', 248, false, false, true}));

    write_row(screen, 2, U"Enter your name: A", 7);
    terminal.place_cursor(2, 19);
    terminal.show(screen);
    const std::string key = drain();
    EXPECT_FALSE(shown(1, 17).underline) << "the old cell plain again";
    EXPECT_EQ(shown(1, 17).ch, U'A');
    EXPECT_TRUE(shown(1, 18).underline);
    EXPECT_EQ(key.find("\x1b[m"), std::string::npos) << "no reset: " << printable(key);
    EXPECT_LE(key.size(), 16u) << "two cells and a move back: " << printable(key);
    EXPECT_EQ(key.find("\x1b[?25h"), std::string::npos) << printable(key);

    terminal.hide_cursor();
    terminal.show(screen);
    drain();
    for (int line = 0; line < 25; ++line)
      for (int column = 0; column < 80; ++column)
        EXPECT_FALSE(shown(line, column).underline) << line << ", " << column;

    terminal.place_cursor(2, 19);
    const std::string left = left_on_the_shell(terminal, screen);
    // The drawn cursor's cell is written plain before the terminal's own cursor shows again.
    const std::size_t off = left.find("\x1b[?25h");
    ASSERT_NE(off, std::string::npos) << printable(left);
    EXPECT_NE(left.substr(0, off).find("\x1b[24m "), std::string::npos) << printable(left);
    EXPECT_EQ(left.find("\x1b[4m", off), std::string::npos) << "credits underlined";
  }
}

// A prompt as the very first picture: where the cursor's colour can be set, the terminal's
// own cursor shows and nothing is underlined; where it cannot, the terminal's cursor is
// hidden from the start and the cell under it drawn underlined.
TEST_F(TerminalColours, AtAFirstPromptTheCursorIsTheTerminalsOwnOrDrawn) {
  struct Case {
    const char* type;
    bool drawn;
  };
  for (const Case& c : std::vector<Case>{{"xterm-256color", false},
                                         {"tmux-256color", false},
                                         {"rxvt-unicode-256color", true},
                                         {"screen-256color", true}}) {
    SCOPED_TRACE(c.type);
    CursesTerminal& terminal = open(c.type);
    Screen screen;
    const std::string first = at_the_name_prompt(terminal, screen);
    EXPECT_EQ(first.find("\x1b[?25h") == std::string::npos, c.drawn) << printable(first);
    if (c.drawn) {
      EXPECT_NE(first.find("\x1b[?25l"), std::string::npos) << printable(first);
    }
    EXPECT_EQ(first.find("\x1b[4m") != std::string::npos, c.drawn) << printable(first);
    EXPECT_EQ(shown(1, 17).underline, c.drawn);
    terminal_.reset();
  }
}

// The credits stay on the shell's screen: on black to the end of every row, then plain.
TEST_F(TerminalColours, TheCreditsLeftOnTheShellAreOnBlackToTheEndOfEachRow) {
  CursesTerminal& terminal = open();
  Screen screen;
  write_row(screen, 1, U"Dr Vorn", 15);
  write_row(screen, 3, U"Written by", 7);
  write_row(screen, 4, U"Press ENTER to finish", 7);
  const std::string left = left_on_the_shell(terminal, screen);
  const std::size_t start = left.find("\x1b[48;5;16m\x1b[38;5;231mDr Vorn");
  ASSERT_NE(start, std::string::npos) << printable(left);
  const std::string lines = left.substr(start);

  std::string why;
  EXPECT_TRUE(everything_on_black(lines, why)) << why << ": " << printable(lines);
  // The pseudo-terminal is back in the shell's modes: a line end arrives as "\r\r\n".
  const std::string row_end = "\x1b[K\x1b(B\x1b[m\r";
  std::size_t rows = 0;
  for (std::size_t at = lines.find('\n'); at != std::string::npos; at = lines.find('\n', at + 1)) {
    ++rows;
    EXPECT_EQ(lines.substr(0, at).rfind(row_end), at - row_end.size() - 1)
        << "row " << rows << " is erased on black, then plain: " << printable(lines);
  }
  EXPECT_EQ(rows, 4u) << "down to the last row written, the empty one between included";
}

}  // namespace
}  // namespace vorn::terminal
