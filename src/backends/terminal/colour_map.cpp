#include "backends/terminal/colour_map.h"

#include <algorithm>
#include <array>

#include "console/palette.h"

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

// The levels of each channel in the 6x6x6 cube at 16-231; the grey ramp at 232-255 runs
// from 8 in steps of 10.
constexpr std::array<int, 6> cube_levels{0, 95, 135, 175, 215, 255};

constexpr Rgb entry_rgb(int entry) {
  if (entry >= 232) {
    const int grey = 8 + 10 * (entry - 232);
    return {grey, grey, grey};
  }
  const int n = entry - 16;
  return {cube_levels[static_cast<std::size_t>(n / 36)],
          cube_levels[static_cast<std::size_t>(n / 6 % 6)],
          cube_levels[static_cast<std::size_t>(n % 6)]};
}

constexpr int distance(const Rgb& a, const Rgb& b) {
  const int r = a.red - b.red;
  const int g = a.green - b.green;
  const int bl = a.blue - b.blue;
  return r * r + g * g + bl * bl;
}

constexpr int nearest_fixed_entry(const Rgb& colour) {
  int best = 16;
  for (int entry = 17; entry < 256; ++entry)
    if (distance(entry_rgb(entry), colour) < distance(entry_rgb(best), colour)) best = entry;
  return best;
}

// Worked out once, here: the search is too slow for every cell of every picture.
constexpr std::array<int, 16> cube_entries = [] {
  std::array<int, 16> entries{};
  for (std::size_t c = 0; c < entries.size(); ++c) entries[c] = nearest_fixed_entry(palette_rgb[c]);
  return entries;
}();

bool has(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace

ColourDepth colour_depth(const ColourFacts& facts) {
  if (facts.no_colour || facts.described <= 0) return ColourDepth::none;
  // What the terminal says of itself counts only where its colours are set as it speaks.
  const int shown = facts.speaks_sgr ? std::max(facts.described, facts.answered) : facts.described;
  // An emulator that announces itself at all shows the bright colours, not just bold.
  const bool announced_more = !facts.announced.empty() && facts.speaks_sgr;
  const bool sixteen = shown >= 16 || announced_more;
  if (facts.theme_colours) return sixteen ? ColourDepth::sixteen : ColourDepth::eight;
  const bool rgb = facts.takes_rgb || shown >= 1 << 24 || has(facts.announced, "truecolor") ||
                   has(facts.announced, "24bit");
  if (rgb && facts.speaks_sgr) return ColourDepth::direct;
  if (shown >= 256) return ColourDepth::cube;
  return sixteen ? ColourDepth::sixteen : ColourDepth::eight;
}

bool worth_asking(const ColourFacts& facts) {
  ColourFacts told = facts;
  told.answered = 1 << 24;
  return colour_depth(told) != colour_depth(facts);
}

int colour_count(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::none:
      return 0;
    case ColourDepth::eight:
      return 8;
    case ColourDepth::sixteen:
      return 16;
    case ColourDepth::cube:
      return 256;
    case ColourDepth::direct:
      return 1 << 24;
  }
  return 0;
}

TerminalColour terminal_colour(Colour colour, ColourDepth depth, bool has_dim) {
  const int palette = palette_number(colour);
  if (depth == ColourDepth::none) {
    // The meaning stays without colour: the bright half bold, dark grey dim where it can be.
    if (colour == Colour::dark_grey && has_dim) return {7, false, true};
    return {7, palette >= 8, false};
  }
  const Rgb& rgb = palette_rgb[palette];
  if (depth == ColourDepth::direct) return {rgb.red << 16 | rgb.green << 8 | rgb.blue};
  if (depth == ColourDepth::cube) return {cube_entries[palette]};
  const int base = terminal_base[palette & 7];
  const bool bright = (palette & 8) != 0;
  if (!bright) return {base, false};
  if (depth == ColourDepth::sixteen) return {base + 8, false};
  return {base, true};
}

int black_background(ColourDepth depth) {
  return depth == ColourDepth::none ? 0 : terminal_colour(Colour::black, depth).colour;
}

ColourControls colour_controls(ColourDepth depth, const std::string& setaf,
                               const std::string& setab, int described) {
  switch (depth) {
    case ColourDepth::none:
      return {};
    case ColourDepth::direct:
      // ITU T.416 colours by value, with the semicolons every such emulator reads.
      return {"\x1b[38;2;%p1%{65536}%/%d;%p1%{256}%/%{255}%&%d;%p1%{255}%&%dm",
              "\x1b[48;2;%p1%{65536}%/%d;%p1%{256}%/%{255}%&%d;%p1%{255}%&%dm"};
    case ColourDepth::sixteen:
      // A description of eight has no way to the bright ones: the SGR codes 90-97.
      if (described < 16) return {"\x1b[%?%p1%{8}%<%t3%p1%d%e9%p1%{8}%-%d%;m", setab};
      return {setaf, setab};
    case ColourDepth::cube:
      // A description of fewer, whose terminal has said it shows 256: the ECMA-48 forms.
      if (described < 256) return {"\x1b[38;5;%p1%dm", "\x1b[48;5;%p1%dm"};
      return {setaf, setab};
    case ColourDepth::eight:
      return {setaf, setab};
  }
  return {};
}

}  // namespace vorn::terminal
