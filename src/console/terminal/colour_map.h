#pragma once
// The game's 16-colour palette on a terminal's colours.

namespace vorn::terminal {

// A colour as the terminal numbers them (0 black, 1 red, ... 7 white, 8-15 the bright
// ones), with bold standing in for brightness where the terminal has only eight.
struct TerminalColour {
  int colour = 7;
  bool bold = false;
  bool operator==(const TerminalColour&) const = default;
};

TerminalColour terminal_colour(int palette_colour, int terminal_colours);

}  // namespace vorn::terminal
