/*
 * Prints keys and colours for GoogleTest, which finds these overloads because they share a
 * namespace with their types.
 */
#include "testing/printing.h"

#include <array>
#include <string_view>

#include "console/utf8.h"

namespace vorn {

void PrintTo(const Key& key, std::ostream* out) {
  // Indexed by the enum's numeric value, so the order must match it.
  static constexpr std::array<std::string_view, 9> names{
      "", "<enter>", "<backspace>", "<esc>", "<left>", "<right>", "<up>", "<down>", "<other>"};
  // The letter A prints as 'A' (U+41); the stream is then set back to decimal for later numbers.
  if (key.name() == Key::Name::character) {
    *out << "'" << encode_utf8(key.character()) << "' (U+" << std::hex
         << static_cast<unsigned long>(key.character()) << std::dec << ")";
  } else {
    *out << names[static_cast<std::size_t>(key.name())];
  }
}

void PrintTo(Colour colour, std::ostream* out) {
  // Ordered by palette number: blue prints as "blue (1)".
  static constexpr std::array<std::string_view, palette_size> names{
      "black",     "blue",       "green",       "cyan",       "red",        "magenta",
      "brown",     "light grey", "dark grey",   "light blue", "light green", "light cyan",
      "light red", "light magenta", "yellow",   "white"};
  *out << names[palette_number(colour)] << " (" << palette_number(colour) << ")";
}

}  // namespace vorn
