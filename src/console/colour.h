#pragma once
// The 16 colours of the text palette, in the order of their numbers (0 black to 15 white):
// what the game writes in and what a screen cell holds.
#include <cstdint>

namespace vorn {

enum class Colour : std::uint8_t {
  black,
  blue,
  green,
  cyan,
  red,
  magenta,
  brown,
  light_grey,
  dark_grey,
  light_blue,
  light_green,
  light_cyan,
  light_red,
  light_magenta,
  yellow,
  white,
};

inline constexpr int palette_size = 16;

// The colour's number, 0 to 15: its place in a back-end's table of the palette.
constexpr int palette_number(Colour colour) {
  return static_cast<int>(colour) & 15;  // whatever a cell's byte was made to hold
}

// The colour of a number; only its low four bits count.
constexpr Colour colour_numbered(int number) { return static_cast<Colour>(number & 15); }

}  // namespace vorn
