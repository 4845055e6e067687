#pragma once
// Keys as the keyboard hands them over: one character as UTF-8, or two for special keys.
#include <string>
#include <string_view>

namespace vorn::key {

inline constexpr std::string_view enter = "\r";
inline constexpr std::string_view backspace = "\b";
inline constexpr std::string_view escape = "\x1b";
inline constexpr std::string_view space = " ";
// Special keys are a NUL followed by the key's scan code letter.
inline constexpr std::string_view left{"\0K", 2};
inline constexpr std::string_view right{"\0M", 2};
inline constexpr std::string_view up{"\0H", 2};
inline constexpr std::string_view down{"\0P", 2};

// The key's code point when it is one printable character, else 0.
char32_t printable(std::string_view key);

}  // namespace vorn::key
