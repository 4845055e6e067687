#include "console/terminal/colour_map.h"

#include <array>

namespace vorn::terminal {

namespace {

// The palette runs blue, green, cyan, red; the terminal runs red, green, yellow, blue.
constexpr std::array<int, 8> terminal_base{
    0,  // black
    4,  // blue
    2,  // green
    6,  // cyan
    1,  // red
    5,  // magenta
    3,  // brown is the terminal's dark yellow
    7,  // light grey is its normal white
};

}  // namespace

TerminalColour terminal_colour(int palette_colour, int terminal_colours) {
  const int base = terminal_base[static_cast<std::size_t>(palette_colour & 7)];
  const bool bright = (palette_colour & 8) != 0;
  if (!bright) return {base, false};
  if (terminal_colours >= 16) return {base + 8, false};
  return {base, true};
}

}  // namespace vorn::terminal
