#include "backends/lines/typed_keys.h"

#include "console/character_key.h"
#include "console/key.h"

namespace vorn::lines {

namespace {

constexpr char escape = '\x1b';

// Where the sequence an Esc starts ends (one past its last byte), and whether it is the
// Left arrow: CSI parameters and a final byte, or SS3 and one byte.
std::size_t sequence_end(std::string_view bytes, std::size_t at, bool& left) {
  left = false;
  if (at + 1 >= bytes.size()) return at + 1;  // the Esc key alone
  const char kind = bytes[at + 1];
  if (kind == 'O' && at + 2 < bytes.size()) {
    left = bytes[at + 2] == 'D';
    return at + 3;
  }
  if (kind != '[') return at + 1;
  std::size_t end = at + 2;
  while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x3f) ++end;
  if (end >= bytes.size() || bytes[end] < 0x40 || bytes[end] > 0x7e) return end;
  left = bytes[end] == 'D';
  return end + 1;
}

}  // namespace

void TypedKeys::add(std::string_view bytes, std::deque<Key>& keys) {
  for (std::size_t at = 0; at < bytes.size();) {
    if (bytes[at] == escape) {
      characters_ = {};  // an Esc breaks off a character not yet finished
      bool left = false;
      const std::size_t end = sequence_end(bytes, at, left);
      if (end == at + 1) {
        keys.emplace_back(key::escape);
      } else if (left) {
        keys.emplace_back(key::left);
      }
      at = end;
      continue;
    }
    const auto character = characters_.add(static_cast<unsigned char>(bytes[at++]));
    if (!character) continue;
    if (const auto key = character_key(*character, erase_)) keys.push_back(*key);
  }
}

}  // namespace vorn::lines
