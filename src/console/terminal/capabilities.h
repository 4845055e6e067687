#pragma once
// The description of the terminal curses has set up, as the back-end reads it.
#include <string>
#include <string_view>

#include "console/terminal/colour_map.h"

namespace vorn::terminal {

// The text without its padding delays ("$<50>", "$<5*/>"): a terminal of today keeps
// pace on its own, and a delay written as it stands would show as text.
std::string without_delays(std::string_view text);

// A string capability without its delays; empty when the terminal has none.
std::string capability(const char* name);

// The colours the description offers; `announced` is COLORTERM, which must outlive the facts.
ColourFacts colour_facts(std::string_view announced, bool theme_colours);

}  // namespace vorn::terminal
