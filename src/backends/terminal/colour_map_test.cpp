// The palette on each kind of terminal, and which kind a terminal is.
#include "backends/terminal/colour_map.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include <curses.h>

#include "console/palette.h"
#include "testing/printing.h"

namespace vorn::terminal {
namespace {

// Checks how a terminal's facts become a colour depth, and how that depth turns palette colours
// into numbers, attributes and escape sequences. Tables of expected results drive the depth,
// asking and attribute tests: a loop feeds each row to the function under test, with a trace
// naming the row when it fails. The sequence test joins the two halves, expanding the strings of
// colour_controls with numbers from terminal_colour. The tests share no mutable state and open no
// terminal, so their order does not matter.
struct ColourCase {
  Colour colour;
  TerminalColour on_sixteen;
  TerminalColour on_eight;
  // A cube entry less 16 is read in base six: 130 gives 114, which is 3, 1, 0, so the levels are
  // 175, 95, 0, close to brown's 170, 85, 0. On a tie the search keeps the lower entry, as it
  // replaces its best only for a strictly smaller distance.
  int cube_entry;  // the nearest of the fixed entries 16-255
};

// The terminal's numbers: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan,
// 7 white, and 8 more for their bright forms.
constexpr std::array<ColourCase, palette_size> palette_cases{{
    {Colour::black, {0, false}, {0, false}, 16},
    {Colour::blue, {4, false}, {4, false}, 19},             // #0000af
    {Colour::green, {2, false}, {2, false}, 34},
    {Colour::cyan, {6, false}, {6, false}, 37},
    {Colour::red, {1, false}, {1, false}, 124},             // #af0000
    {Colour::magenta, {5, false}, {5, false}, 127},
    {Colour::brown, {3, false}, {3, false}, 130},           // #af5f00, not olive
    {Colour::light_grey, {7, false}, {7, false}, 248},      // #a8a8a8 on the grey ramp
    {Colour::dark_grey, {8, false}, {0, true}, 240},        // #585858
    {Colour::light_blue, {12, false}, {4, true}, 63},
    {Colour::light_green, {10, false}, {2, true}, 83},
    {Colour::light_cyan, {14, false}, {6, true}, 87},
    {Colour::light_red, {9, false}, {1, true}, 203},        // #ff5f5f
    {Colour::light_magenta, {13, false}, {5, true}, 207},
    {Colour::yellow, {11, false}, {3, true}, 227},
    {Colour::white, {15, false}, {7, true}, 231},
}};

// Runs the whole palette through four depths. The expected values leave dim at its default of
// false, so the comparisons also demand that no colour comes out dim.
TEST(TerminalColour, MapsEachPaletteColourOnEachDepth) {
  for (std::size_t number = 0; number < palette_cases.size(); ++number) {
    const ColourCase& c = palette_cases[number];
    SCOPED_TRACE(number);
    // The loop index also picks the row of palette_rgb below, so a table out of order would
    // compare one colour with another's values; the assertion ends the test there instead.
    ASSERT_EQ(palette_number(c.colour), number) << "the table runs in the palette's order";
    EXPECT_EQ(terminal_colour(c.colour, ColourDepth::sixteen), c.on_sixteen);
    EXPECT_EQ(terminal_colour(c.colour, ColourDepth::eight), c.on_eight);
    EXPECT_EQ(terminal_colour(c.colour, ColourDepth::cube), (TerminalColour{c.cube_entry, false}));
    const Rgb& rgb = palette_rgb[number];
    // The expected number is built by multiplying where the code shifts: brown, 170, 85, 0, is
    // 11141120 + 21760 + 0 = 11162880, or 0xAA5500.
    EXPECT_EQ(terminal_colour(c.colour, ColourDepth::direct),
              (TerminalColour{rgb.red * 65536 + rgb.green * 256 + rgb.blue, false}));
  }
  EXPECT_EQ(black_background(ColourDepth::cube), 16) << "0 is the theme's, 16 is black";
  EXPECT_EQ(black_background(ColourDepth::direct), 0);
  EXPECT_EQ(black_background(ColourDepth::eight), 0);
}

// A course held (red) and one not held (light red) must differ clearly, whatever the theme.
TEST(TerminalColour, HeldAndNotHeldCoursesDifferClearlyOnTheCube) {
  // Red maps to entry 124, levels 175, 0, 0, and light red to 203, levels 255, 95, 95.
  const int red = terminal_colour(Colour::red, ColourDepth::cube).colour;
  const int light_red = terminal_colour(Colour::light_red, ColourDepth::cube).colour;
  // Entries below 16 belong to the theme, which could make the two look alike even though their
  // numbers differ.
  EXPECT_GE(red, 16);
  EXPECT_GE(light_red, 16);
  EXPECT_NE(red, light_red);
}

// The rows fill ColourFacts by position: described, takes_rgb, speaks_sgr, announced,
// theme_colours, answered, no_colour. Fields left off the end keep their defaults, so a change to
// the order of that struct must be carried into these tables.
struct DepthCase {
  const char* what;
  ColourFacts facts;
  ColourDepth depth;
};

// The rows also pin the order of the decisions in colour_depth: no colour first, then the theme,
// then direct, then the cube. On 256 colours with truecolor announced, asking for the theme still
// gives sixteen, because that branch returns before RGB is looked at.
TEST(ColourDepth, FollowsTheDescriptionThenTheAnnouncement) {
  // The size must equal the number of rows: more rows do not compile, while fewer leave default
  // ones, with no colours described and a depth of none, which pass without testing anything.
  const std::array<DepthCase, 19> cases{{
      {"no colours at all", {0, false, true, "truecolor", false}, ColourDepth::none},
      {"a true eight", {8, false, true, "", false}, ColourDepth::eight},
      {"eight and an emulator announcing itself", {8, false, true, "yes", false},
       ColourDepth::sixteen},
      {"eight, announced truecolor", {8, false, true, "truecolor", false}, ColourDepth::direct},
      {"eight, announced 24bit", {8, false, true, "24bit", false}, ColourDepth::direct},
      {"sixteen", {16, false, true, "", false}, ColourDepth::sixteen},
      {"256", {256, false, true, "", false}, ColourDepth::cube},
      {"256, announced truecolor", {256, false, true, "truecolor", false},
       ColourDepth::direct},
      {"a direct description", {1 << 24, true, true, "", false}, ColourDepth::direct},
      {"an RGB flag", {256, true, true, "", false}, ColourDepth::direct},
      {"the theme asked for on 256", {256, false, true, "truecolor", true},
       ColourDepth::sixteen},
      {"the theme asked for on a true eight", {8, false, true, "", true}, ColourDepth::eight},
      {"colours not set by SGR: the announcement cannot be trusted",
       {8, false, false, "truecolor", false}, ColourDepth::eight},
      // What the terminal answers for itself, over what its description says.
      {"eight, the terminal showing any by value", {8, false, true, "", false, 1 << 24},
       ColourDepth::direct},
      {"eight, the terminal showing 256", {8, false, true, "", false, 256}, ColourDepth::cube},
      {"256, the terminal showing any by value", {256, false, true, "", false, 1 << 24},
       ColourDepth::direct},
      {"the theme asked for on eight, the terminal showing 256",
       {8, false, true, "", true, 256}, ColourDepth::sixteen},
      {"an answer where colours are not set by SGR", {8, false, false, "", false, 1 << 24},
       ColourDepth::eight},
      // NO_COLOR: none at all, whatever else is said.
      {"no colour wanted", {1 << 24, true, true, "truecolor", false, 1 << 24, true},
       ColourDepth::none},
  }};
  for (const DepthCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(colour_depth(c.facts), c.depth);
  }
}

// Asking costs a round trip at start: only where the answer could bring more colours.
TEST(ColourDepth, TheTerminalIsAskedOnlyWhereItsAnswerCouldBringMore) {
  struct AskCase {
    const char* what;
    ColourFacts facts;
    bool ask;
  };
  // worth_asking supposes the largest answer, 1 << 24, and sees whether the depth changes. With
  // the theme asked for, eight would rise to sixteen, but sixteen is already the most a theme
  // gets, so asking there gains nothing.
  const std::array<AskCase, 8> cases{{
      {"xterm's own eight", {8, false, true, "", false}, true},
      {"256", {256, false, true, "", false}, true},
      {"the theme asked for on eight", {8, false, true, "", true}, true},
      {"the theme asked for on sixteen", {16, false, true, "", true}, false},
      {"announced truecolor", {8, false, true, "truecolor", false}, false},
      {"a direct description", {1 << 24, true, true, "", false}, false},
      {"no colours described", {0, false, false, "", false}, false},
      {"no colour wanted", {256, false, true, "", false, 0, true}, false},
  }};
  for (const AskCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(worth_asking(c.facts), c.ask);
  }
}

// Without colours the speakers, the courses held and not held, and injuries amid the
// narration stay apart: the bright half bold, dark grey dim where the terminal has it.
TEST(TerminalColour, WithoutColoursTheMeaningStaysInAttributes) {
  // Two results for one colour, because has_dim changes the outcome for dark grey alone. Without
  // dim it is number 8, in the bright half, and falls back to bold like light red.
  struct Case {
    Colour colour;
    TerminalColour with_dim;
    TerminalColour without_dim;
  };
  constexpr TerminalColour plain{7, false, false};
  constexpr TerminalColour bold{7, true, false};
  constexpr TerminalColour dim{7, false, true};
  const std::array<Case, 6> cases{{
      {Colour::red, plain, plain},           // a course held, an injury
      {Colour::light_red, bold, bold},       // a course not held
      {Colour::dark_grey, dim, bold},        // narration, the villain
      {Colour::light_magenta, bold, bold},   // MERLIN
      {Colour::brown, plain, plain},         // the EXAMINER
      {Colour::light_grey, plain, plain},    // prompts
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.colour));
    EXPECT_EQ(terminal_colour(c.colour, ColourDepth::none, true), c.with_dim);
    EXPECT_EQ(terminal_colour(c.colour, ColourDepth::none, false), c.without_dim);
  }
}

// The sequences each depth sends, through the same expansion the renderer uses.
TEST(ColourControls, SendTheColoursEachDepthTakes) {
  const std::string eight_setaf = "\x1b[3%p1%dm";
  const std::string eight_setab = "\x1b[4%p1%dm";
  // A description with three ranges: below 8 it sends 30-37, from 8 to 15 it sends 90-97, and from
  // 16 the indexed form 38;5;n. The background string does the same with 40-47, 100-107 and
  // 48;5;n.
  const std::string setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  const std::string setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  // Only the colour number goes into the sequence; bold and dim are not part of it. The result is
  // copied into a string at once because tiparm reuses its buffer on the next call.
  auto sent = [](const std::string& control, ColourDepth depth, Colour colour) {
    return std::string(tiparm(control.c_str(), terminal_colour(colour, depth).colour));
  };
  const ColourControls direct = colour_controls(ColourDepth::direct, setaf, setab, 256);
  // The control splits the single number again: 11162880 / 65536 is 170, 11162880 / 256 is 43605,
  // whose low byte is 85, and the low byte of the number itself is 0.
  EXPECT_EQ(sent(direct.foreground, ColourDepth::direct, Colour::brown), "\x1b[38;2;170;85;0m");
  EXPECT_EQ(sent(direct.foreground, ColourDepth::direct, Colour::light_red),
            "\x1b[38;2;255;85;85m");
  EXPECT_EQ(std::string(tiparm(direct.background.c_str(), 0)), "\x1b[48;2;0;0;0m");

  const ColourControls cube = colour_controls(ColourDepth::cube, setaf, setab, 256);
  EXPECT_EQ(sent(cube.foreground, ColourDepth::cube, Colour::dark_grey), "\x1b[38;5;240m");
  // 16 is the lowest number to reach the indexed branch of setab; 15 would be sent as 107, a shade
  // the theme may change.
  EXPECT_EQ(std::string(tiparm(cube.background.c_str(), 16)), "\x1b[48;5;16m");

  const ColourControls announced = colour_controls(ColourDepth::sixteen, eight_setaf,
                                                   eight_setab, 8);
  // Dark grey is terminal number 8, so the replacement foreground sends 9 followed by 8 - 8.
  // Brown, below, is 3 and takes the other branch, giving 33.
  EXPECT_EQ(sent(announced.foreground, ColourDepth::sixteen, Colour::dark_grey), "\x1b[90m");
  EXPECT_EQ(sent(announced.foreground, ColourDepth::sixteen, Colour::yellow), "\x1b[93m");
  EXPECT_EQ(sent(announced.foreground, ColourDepth::sixteen, Colour::brown), "\x1b[33m");

  // A description of eight whose terminal has said it shows 256.
  const ColourControls answered = colour_controls(ColourDepth::cube, eight_setaf, eight_setab, 8);
  // The description's own string would put 203 straight after the 3 and send 3203, which is no
  // colour code, so the indexed form has to replace it.
  EXPECT_EQ(sent(answered.foreground, ColourDepth::cube, Colour::light_red), "\x1b[38;5;203m");
  EXPECT_EQ(std::string(tiparm(answered.background.c_str(), 16)), "\x1b[48;5;16m");

  const ColourControls eight = colour_controls(ColourDepth::eight, eight_setaf, eight_setab, 8);
  EXPECT_EQ(eight.foreground, eight_setaf);
  EXPECT_TRUE(colour_controls(ColourDepth::none, setaf, setab, 256).foreground.empty());
}

}  // namespace
}  // namespace vorn::terminal
