// The palette on terminals of eight and of sixteen colours.
#include "console/terminal/colour_map.h"

#include <gtest/gtest.h>

#include <array>

namespace vorn::terminal {
namespace {

struct ColourCase {
  int palette;
  TerminalColour on_sixteen;
  TerminalColour on_eight;
};

// The terminal's numbers: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan,
// 7 white, and 8 more for their bright forms.
constexpr std::array<ColourCase, 16> palette_cases{{
    {0, {0, false}, {0, false}},    // black
    {1, {4, false}, {4, false}},    // blue
    {2, {2, false}, {2, false}},    // green
    {3, {6, false}, {6, false}},    // cyan
    {4, {1, false}, {1, false}},    // red
    {5, {5, false}, {5, false}},    // magenta
    {6, {3, false}, {3, false}},    // brown: dark yellow
    {7, {7, false}, {7, false}},    // light grey
    {8, {8, false}, {0, true}},     // dark grey
    {9, {12, false}, {4, true}},    // light blue
    {10, {10, false}, {2, true}},   // light green
    {11, {14, false}, {6, true}},   // light cyan
    {12, {9, false}, {1, true}},    // light red
    {13, {13, false}, {5, true}},   // light magenta
    {14, {11, false}, {3, true}},   // yellow
    {15, {15, false}, {7, true}},   // white
}};

TEST(TerminalColour, MapsEachPaletteColourByName) {
  for (const ColourCase& c : palette_cases) {
    SCOPED_TRACE(c.palette);
    EXPECT_EQ(terminal_colour(c.palette, 16), c.on_sixteen);
    EXPECT_EQ(terminal_colour(c.palette, 256), c.on_sixteen);
    EXPECT_EQ(terminal_colour(c.palette, 8), c.on_eight);
  }
}

TEST(TerminalColour, TerminalWithoutColoursStillShowsBrightAsBold) {
  EXPECT_TRUE(terminal_colour(14, 0).bold);
  EXPECT_FALSE(terminal_colour(6, 0).bold);
}

}  // namespace
}  // namespace vorn::terminal
