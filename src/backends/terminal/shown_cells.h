#pragma once
// The rules for cells that the renderer's parts share: what looks the same on the
// terminal, and the terminal's controls with their parameters filled in.
#include <string>
#include <string_view>

#include "backends/terminal/output.h"

namespace vorn::terminal {

inline constexpr ShownCell blank{};

// A blank that is neither reversed nor underlined looks the same in any foreground colour.
inline bool plain_blank(const ShownCell& cell) {
  return cell.ch == U' ' && !cell.reverse && !cell.underline && cell.marks == 0;
}

// A character of one cell without marks, which any run of its pen can write again.
inline bool plain_narrow(const ShownCell& cell) {
  return cell.ch != 0 && !cell.wide && cell.marks == 0;
}

inline bool looks_same(const ShownCell& a, const ShownCell& b) {
  if (plain_blank(a) && plain_blank(b)) return true;
  return a == b;
}

inline ShownCell as_kept(const ShownCell& cell) { return plain_blank(cell) ? blank : cell; }

// The character in the locale's encoding, or `otherwise` where it has none.
void append_char(std::string& out, char32_t ch, std::string_view otherwise = "?");

// Empty when the terminal has no such control.
std::string with(const std::string& control, int a);
std::string with(const std::string& control, int a, int b);

}  // namespace vorn::terminal
