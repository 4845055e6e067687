#include "console/character_width.h"

#include <algorithm>
#include <span>

#include "console/character_width_ranges.h"

namespace vorn {

namespace {

bool within(std::span<const CodeRange> ranges, char32_t ch) {
  const auto after = std::upper_bound(ranges.begin(), ranges.end(), ch,
                                      [](char32_t c, const CodeRange& r) { return c < r.first; });
  return after != ranges.begin() && ch <= std::prev(after)->last;
}

}  // namespace

int built_in_width(char32_t ch) {
  if (ch < 0x300) return 1;  // ASCII and Latin-1, and the letters after them, all one wide
  if (within(zero_width_ranges, ch)) return 0;
  return within(wide_ranges, ch) ? 2 : 1;
}

}  // namespace vorn
