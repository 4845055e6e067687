// Where the game area lands on terminals of various sizes.
#include "backends/terminal/layout.h"

#include <gtest/gtest.h>

#include <array>

namespace vorn::terminal {
namespace {

// A terminal size and the whole Layout it must give.
struct LayoutCase {
  int lines;
  int columns;
  Layout expected;
};

// 26 x 120 and 50 x 81 have room for a frame in one direction only, so they get none. 23 x 80 and
// 24 x 79 fall one short of the least size.
constexpr std::array<LayoutCase, 9> layout_cases{{
    {25, 80, {.fits = true, .top = 0, .left = 0, .rows = 25, .framed = false}},
    {24, 80, {.fits = true, .top = 0, .left = 0, .rows = 24, .framed = false}},
    {27, 82, {.fits = true, .top = 1, .left = 1, .rows = 25, .framed = true}},
    {30, 100, {.fits = true, .top = 2, .left = 10, .rows = 25, .framed = true}},
    {26, 120, {.fits = true, .top = 0, .left = 20, .rows = 25, .framed = false}},
    {50, 81, {.fits = true, .top = 12, .left = 0, .rows = 25, .framed = false}},
    {23, 80, {}},
    {24, 79, {}},
    {0, 0, {}},
}};

TEST(FitScreen, CentresTheAreaAndFramesItWhereThereIsRoom) {
  for (const LayoutCase& c : layout_cases) {
    SCOPED_TRACE(::testing::Message() << c.lines << " x " << c.columns);
    // Compares whole layouts, so a size that does not fit must also leave the position and rows at
    // 0.
    EXPECT_EQ(fit_screen(c.lines, c.columns), c.expected);
  }
}

}  // namespace
}  // namespace vorn::terminal
