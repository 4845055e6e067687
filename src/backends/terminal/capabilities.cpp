/*
 * Collects what the terminal can do from its terminfo entry and the environment into the facts
 * used to choose colours. The terminfo lookups read the entry curses has loaded, so setupterm or
 * initscr must come first. String capabilities pass through without_delays before they are tested
 * or returned.
 */
#include "backends/terminal/capabilities.h"

#include <cstdlib>

#include <curses.h>
#include <term.h>

namespace vorn::terminal {

namespace {

// A delay is $< digits, perhaps a point and a digit, then * (by lines) and / (mandatory) >.
bool is_delay_character(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '*' || c == '/';
}

}  // namespace

std::string without_delays(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 2) == "$<") {
      std::size_t end = i + 2;
      while (end < text.size() && is_delay_character(text[end])) ++end;
      // For "$<50>" the index moves to the '>' and the loop steps past it. "$<>" has nothing
      // between and "$<5" is never closed, so their '$' is copied as text and the scan goes on
      // from the next character.
      if (end < text.size() && text[end] == '>' && end > i + 2) {
        i = end;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string capability(const char* name) {
  const char* text = tigetstr(name);
  // tigetstr returns null for a capability the terminal lacks and -1 for a name that is no string
  // capability; both become empty.
  if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return {};
  return without_delays(text);
}

ColourConventions colour_conventions(const char* colorterm, const char* no_color) {
  if (colorterm == nullptr) colorterm = std::getenv("COLORTERM");
  if (no_color == nullptr) no_color = std::getenv("NO_COLOR");
  return {colorterm != nullptr ? colorterm : "", no_color != nullptr && *no_color != '\0'};
}

ColourFacts colour_facts(const ColourConventions& conventions, bool theme_colours) {
  ColourFacts facts;
  const std::string setaf = capability("setaf");
  // The number of colours counts only if both foreground and background can be set; otherwise
  // described keeps its default.
  if (!setaf.empty() && !capability("setab").empty()) facts.described = tigetnum("colors");
  // RGB is ncurses' flag for direct colour, Tc the one some descriptions carry instead.
  facts.takes_rgb = tigetflag("RGB") > 0 || tigetflag("Tc") > 0;
  facts.speaks_sgr = setaf.starts_with("\x1b[");
  facts.announced = conventions.announced;
  facts.theme_colours = theme_colours;
  facts.no_colour = conventions.no_colour;
  return facts;
}

bool shows_dim() { return !capability("dim").empty(); }

std::string terminal_type(const char* given) {
  if (given == nullptr) given = std::getenv("TERM");
  return given != nullptr ? given : "";
}

}  // namespace vorn::terminal
