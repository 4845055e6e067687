#pragma once
// The game's 16-colour palette in the colours a terminal takes.
#include <string>
#include <string_view>

#include "console/colour.h"

namespace vorn::terminal {

// How the game's colours go to the terminal.
enum class ColourDepth {
  none,     // no colours: everything in the terminal's own
  eight,    // 0-7, bold standing in for brightness
  sixteen,  // 0-15: the theme's own shades of them
  cube,     // the fixed entries 16-255 nearest the palette, which themes leave alone
  direct,   // the palette's exact red, green and blue
};

// What the terminal's description, its environment and the terminal itself say it takes.
struct ColourFacts {
  int described = 0;           // the description's number of colours; 0 or less: none
  bool takes_rgb = false;      // the description says its colours take RGB values
  bool speaks_sgr = false;     // its colours are set by ECMA-48 SGR sequences
  std::string_view announced;  // what the emulator announces in COLORTERM
  bool theme_colours = false;  // the player asked for the theme's own colours
  int answered = 0;            // the colours the terminal says it shows when asked; 0: unknown
  bool no_colour = false;      // the player wants no colours at all (NO_COLOR)
};

ColourDepth colour_depth(const ColourFacts& facts);
// Whether the terminal's own answer could bring more colours than the facts give now.
bool worth_asking(const ColourFacts& facts);
// How many colours the depth reaches: 0, 8, 16, 256 or 1 << 24.
int colour_count(ColourDepth depth);

// A colour as the terminal takes it: 0-15 (0 black, 1 red, ... 7 white, 8-15 the bright
// ones), 16-255, or 0xRRGGBB; with bold standing in for brightness on eight colours, and
// on none bold and dim standing in for the colours.
struct TerminalColour {
  int colour = 7;
  bool bold = false;
  bool dim = false;
  bool operator==(const TerminalColour&) const = default;
};

// `has_dim`: the terminal can show text dim, which on none stands for dark grey.
TerminalColour terminal_colour(Colour colour, ColourDepth depth, bool has_dim = false);
// The colour the background is set to: black, which themes may change only in 0-15.
int black_background(ColourDepth depth);

// How a colour is set, as terminfo strings taking the colour of terminal_colour.
struct ColourControls {
  std::string foreground;
  std::string background;
};

// From the description's own setaf and setab: kept where they take the colours the depth
// uses, otherwise the ECMA-48 forms, which the facts have shown the terminal speaks.
ColourControls colour_controls(ColourDepth depth, const std::string& setaf,
                               const std::string& setab, int described);

}  // namespace vorn::terminal
