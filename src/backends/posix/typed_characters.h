#pragma once
// Characters from the bytes the keyboard sends, in the locale's encoding, one byte at a
// time: a character may arrive split across reads.
#include <cwchar>
#include <optional>

namespace vorn::posix {

class TypedCharacters {
 public:
  // The character this byte completes, or nothing (not complete yet, or not text: no
  // character of Unicode). A byte that cannot belong to a character is dropped alone; what
  // follows it still counts.
  std::optional<char32_t> add(unsigned char byte);

 private:
  std::mbstate_t state_{};
  bool partial_ = false;  // bytes of an unfinished character are held in state_
};

}  // namespace vorn::posix
