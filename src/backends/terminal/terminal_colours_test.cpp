// The colours each kind of terminal gets, their meaning kept in bold and dim where it has
// none, and never a delay written out as text.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "backends/terminal/curses_terminal.h"
#include "testing/terminal/terminal_colours_fixture.h"

namespace vorn::terminal {
namespace {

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
    terminal.show(Frame{screen});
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

}  // namespace
}  // namespace vorn::terminal
