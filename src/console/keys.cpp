/*
 * Sorts typed text from keys that only steer, by decoding the key and looking at its single code
 * point.
 */
#include "console/keys.h"

#include "console/utf8.h"

namespace vorn::key {

char32_t printable(std::string_view key) {
  if (key.empty() || key.front() == '\0') return 0;
  const std::u32string code_points = decode_utf8(key);
  if (code_points.size() != 1) return 0;
  const char32_t cp = code_points.front();
  const bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
  // U+FFFD stands for text that could not be decoded, and U+FEFF is the byte order mark.
  if (control || cp == 0xFFFD || cp == 0xFEFF) return 0;
  return cp;
}

}  // namespace vorn::key
