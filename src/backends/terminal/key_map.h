#pragma once
// A key as read from the terminal, turned into a key as the game knows it (console/keys.h).
#include <cstdint>
#include <optional>
#include <string>

namespace vorn::terminal {

// function_key: the code is one of the terminal's special key codes rather than a
// character. erase: the terminal's own erase character. Keys the game has no use for
// give nothing.
std::optional<std::string> game_key(bool function_key, std::uint32_t code, std::uint32_t erase);

}  // namespace vorn::terminal
