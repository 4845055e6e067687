#pragma once
// A cell as the page gets it: the character's code point in the low bits, the colour above
// them, and above that a bit each for the left and the right half of a wide character and
// for a character with combining marks over it (the marks are handed over beside the
// cells), then what the text means where its colour alone would tell it. The page is told
// the layout when the program starts, so it is written only here.
#include <cstdint>

#include "console/screen.h"

namespace vorn::web {

inline constexpr int cell_character_bits = 21;  // every code point fits below them
inline constexpr int cell_colour_bits = 4;
inline constexpr std::uint32_t cell_left_half = 1u << (cell_character_bits + cell_colour_bits);
inline constexpr std::uint32_t cell_right_half = cell_left_half << 1;
inline constexpr std::uint32_t cell_marked = cell_left_half << 2;
inline constexpr int cell_meaning_shift = cell_character_bits + cell_colour_bits + 3;
inline constexpr int cell_meaning_bits = 2;  // Meaning's none, held and rule
static_assert(cell_meaning_shift + cell_meaning_bits <= 32, "a cell is one 32-bit number");

// The cell as the screen holds it; what it means comes from the frame, beside it.
inline std::uint32_t packed_cell(const Cell& cell) {
  const auto colour = static_cast<std::uint32_t>(palette_number(cell.colour));
  std::uint32_t packed = static_cast<std::uint32_t>(cell.ch) | colour << cell_character_bits;
  if (cell.part == CellPart::left) packed |= cell_left_half;
  if (cell.part == CellPart::right) packed |= cell_right_half;
  if (cell.marks != 0) packed |= cell_marked;
  return packed;
}

}  // namespace vorn::web
