#include "backends/posix/typed_characters.h"

namespace vorn::posix {

std::optional<char32_t> TypedCharacters::add(unsigned char byte) {
  // Every locale's encoding keeps ASCII as it is, between characters.
  if (byte < 0x80 && !partial_ && std::mbsinit(&state_) != 0) return byte;
  const char text = static_cast<char>(byte);
  // A byte that breaks an unfinished character drops that character, and may start the next.
  for (bool again = true; again;) {
    wchar_t character = 0;
    const std::size_t used = std::mbrtowc(&character, &text, 1, &state_);
    if (used == static_cast<std::size_t>(-2)) {
      partial_ = true;
      return std::nullopt;
    }
    if (used != static_cast<std::size_t>(-1)) {
      partial_ = false;
      const auto code = static_cast<char32_t>(character);
      if (code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return std::nullopt;
      return code;
    }
    state_ = {};
    again = partial_;
    partial_ = false;
  }
  return std::nullopt;
}

}  // namespace vorn::posix
