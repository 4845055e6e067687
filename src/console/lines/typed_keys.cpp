#include "console/lines/typed_keys.h"

#include "console/keys.h"
#include "console/utf8.h"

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

void TypedKeys::character(char32_t ch, std::deque<std::string>& keys) {
  if (ch == U'\r' || ch == U'\n') {
    keys.emplace_back(key::enter);
  } else if (ch == 0x7f || ch == U'\b' || (erase_ != 0 && ch == erase_)) {
    keys.emplace_back(key::backspace);
  } else if (ch >= 0x20 && !(ch >= 0x7f && ch < 0xa0)) {
    keys.push_back(encode_utf8(ch));
  }
}

void TypedKeys::add(std::string_view bytes, std::deque<std::string>& keys) {
  for (std::size_t at = 0; at < bytes.size();) {
    if (bytes[at] == escape && !partial_) {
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
    // One byte at a time: a byte that cannot belong to a character goes alone.
    wchar_t ch = 0;
    const std::size_t used = std::mbrtowc(&ch, bytes.data() + at, 1, &state_);
    ++at;
    if (used == static_cast<std::size_t>(-2)) {
      partial_ = true;
    } else if (used == static_cast<std::size_t>(-1)) {
      state_ = {};
      if (partial_) --at;  // the byte that broke a character may start the next
      partial_ = false;
    } else {
      partial_ = false;
      character(static_cast<char32_t>(ch), keys);
    }
  }
}

}  // namespace vorn::lines
