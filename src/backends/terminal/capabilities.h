#pragma once
// What the terminal can do, read in one place: its description (terminfo through curses),
// the conventions of the environment (COLORTERM, NO_COLOR) and what the terminal itself
// answers when asked.
#include <string>
#include <string_view>

#include "backends/terminal/colour_map.h"

namespace vorn::terminal {

// The text without its padding delays ("$<50>", "$<5*/>"): a terminal of today keeps
// pace on its own, and a delay written as it stands would show as text.
std::string without_delays(std::string_view text);

// A string capability without its delays; empty when the terminal has none.
std::string capability(const char* name);

// What the environment says of the colours, by conventions that programs share.
struct ColourConventions {
  std::string announced;   // COLORTERM: what the emulator announces of its colours
  bool no_colour = false;  // NO_COLOR set and not empty: the player wants none
};

// Each text given stands for its variable; nullptr reads the variable itself.
ColourConventions colour_conventions(const char* colorterm = nullptr,
                                     const char* no_color = nullptr);

// The colours the description offers, with the conventions, which must outlive the facts.
ColourFacts colour_facts(const ColourConventions& conventions, bool theme_colours);

// The description can show text dim.
bool shows_dim();

// The terminal's type: `given`, or else TERM; empty when neither names one.
std::string terminal_type(const char* given = nullptr);

}  // namespace vorn::terminal
