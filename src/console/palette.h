#pragma once
// The 16-colour text palette as the PC shows it, in red, green and blue: the terminal sends
// it where it can, the page draws its pixels in it.
#include <array>
#include <cstdint>

#include "console/colour.h"

namespace vorn {

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const Rgb&) const = default;
};

// By palette number: black, blue, green, cyan, red, magenta, brown, light grey, then the
// bright ones in the same order.
inline constexpr std::array<Rgb, palette_size> palette_rgb{{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xaa}, {0x00, 0xaa, 0x00}, {0x00, 0xaa, 0xaa},
    {0xaa, 0x00, 0x00}, {0xaa, 0x00, 0xaa}, {0xaa, 0x55, 0x00}, {0xaa, 0xaa, 0xaa},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xff}, {0x55, 0xff, 0x55}, {0x55, 0xff, 0xff},
    {0xff, 0x55, 0x55}, {0xff, 0x55, 0xff}, {0xff, 0xff, 0x55}, {0xff, 0xff, 0xff},
}};

// A colour as 0xRRGGBB.
constexpr std::uint32_t packed(const Rgb& rgb) {
  return static_cast<std::uint32_t>(rgb.red << 16 | rgb.green << 8 | rgb.blue);
}

}  // namespace vorn
