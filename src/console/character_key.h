#pragma once
// A character typed at a terminal, turned into a key as the game knows it (console/key.h).
#include <optional>

#include "console/key.h"

namespace vorn {

// `erase`: the terminal's own erase character, 0 when it has none. Control characters the
// game has no key for give nothing.
std::optional<Key> character_key(char32_t character, char32_t erase);

}  // namespace vorn
