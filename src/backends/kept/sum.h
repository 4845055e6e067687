#pragma once
// A 64-bit FNV-1a sum: of a picture, to tell another apart; of a whole record, for a name.
#include <cstdint>
#include <cstdio>
#include <string>

namespace vorn::kept {

class Sum {
 public:
  void add(std::uint64_t value) {
    for (int byte = 0; byte < 8; ++byte, value >>= 8) {
      sum_ = (sum_ ^ (value & 0xff)) * 0x100000001b3u;
    }
  }
  std::string text() const {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(sum_));
    return text;
  }

 private:
  std::uint64_t sum_ = 0xcbf29ce484222325u;
};

}  // namespace vorn::kept
