// Keys from the bytes a line brings: characters whole even when split over reads, the
// line editing keys, and nothing of what the game has no key for.
#include "backends/lines/typed_keys.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "console/keys.h"

namespace vorn::lines {
namespace {

struct KeysCase {
  const char* what;
  std::vector<std::string> reads;
  std::vector<std::string> keys;
};

TEST(TypedKeys, FollowTheBytesOfEachRead) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  const std::string enter(key::enter);
  const std::string back(key::backspace);
  const std::vector<KeysCase> cases{
      {"a line and its end, either way a terminal sends it", {"Ann\n", "Bo\r"},
       {"A", "n", "n", enter, "B", "o", enter}},
      {"a character split over reads", {"Z\xc3", "\xab\n"}, {"Z", "\xc3\xab", enter}},
      {"a byte that is no character goes alone", {"a\xff" "b\xc3z"}, {"a", "b", "z"}},
      {"both erase characters and the terminal's own", {"x\x7fy\bz\x15"}, {"x", back, "y", back, "z", back}},
      {"Esc alone, and at the end of a read", {"\x1bq", "\x1b"},
       {std::string(key::escape), "q", std::string(key::escape)}},
      {"the Left arrow either way; other keys' sequences go", {"\x1b[D\x1bOD\x1b[1;5A\x1bOP"},
       {std::string(key::left), std::string(key::left)}},
      {"control characters go, C1 ones too", {"\t\x01\xc2\x85" "ok"}, {"o", "k"}},
      {"an Esc breaks off an unfinished character", {"\xc3\x1b[D\xabx", "\xe4\xb8", "\x1b", "\xad"},
       {std::string(key::left), "x", std::string(key::escape)}},
  };
  for (const KeysCase& c : cases) {
    SCOPED_TRACE(c.what);
    TypedKeys typed(0x15);
    std::deque<std::string> keys;
    for (const std::string& read : c.reads) typed.add(read, keys);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.end()), c.keys);
  }
  std::setlocale(LC_CTYPE, "C");
}

}  // namespace
}  // namespace vorn::lines
