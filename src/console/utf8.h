#pragma once
// UTF-8 to and from code points: a screen cell holds one code point.
#include <string>
#include <string_view>

namespace vorn {

// Malformed bytes decode to U+FFFD, one per byte, so nothing is lost silently.
std::u32string decode_utf8(std::string_view text);
std::string encode_utf8(char32_t code_point);
void append_utf8(std::string& out, char32_t code_point);
std::string encode_utf8(std::u32string_view code_points);

// Number of code points, the length that line fitting and the input cap count.
std::size_t utf8_length(std::string_view text);

}  // namespace vorn
