// Keys from the bytes a line brings: characters whole even when split over reads, the
// line editing keys, and nothing of what the game has no key for.
#include "backends/lines/typed_keys.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "console/key.h"
#include "testing/printing.h"

namespace vorn::lines {
namespace {

struct KeysCase {
  const char* what;
  std::vector<std::string> reads;
  std::vector<Key> keys;
};

// Each case feeds its reads in order to one TypedKeys and compares all the keys they gave.
TEST(TypedKeys, FollowTheBytesOfEachRead) {
  // Bytes from 0x80 up are decoded by mbrtowc under LC_CTYPE, so the locale must be set before the
  // first read is added.
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  const Key enter = key::enter, back = key::backspace, esc = key::escape, left = key::left;
  // In the last case 0xc3 is held until the Esc clears it, so after Left the 0xab stands alone and
  // is dropped, and x follows. Likewise the Esc read clears 0xe4 0xb8, and the 0xad after it
  // completes nothing.
  const std::vector<KeysCase> cases{
      {"a line and its end, either way a terminal sends it", {"Ann\n", "Bo\r"},
       {Key(U'A'), Key(U'n'), Key(U'n'), enter, Key(U'B'), Key(U'o'), enter}},
      {"a character split over reads", {"Z\xc3", "\xab\n"}, {Key(U'Z'), Key(U'\u00eb'), enter}},
      {"a byte that is no character goes alone", {"a\xff" "b\xc3z"},
       {Key(U'a'), Key(U'b'), Key(U'z')}},
      {"both erase characters and the terminal's own", {"x\x7fy\bz\x15"},
       {Key(U'x'), back, Key(U'y'), back, Key(U'z'), back}},
      {"Esc alone, and at the end of a read", {"\x1bq", "\x1b"}, {esc, Key(U'q'), esc}},
      {"the Left arrow either way; other keys' sequences go", {"\x1b[D\x1bOD\x1b[1;5A\x1bOP"},
       {left, left}},
      {"control characters go, C1 ones too", {"\t\x01\xc2\x85" "ok"}, {Key(U'o'), Key(U'k')}},
      {"an Esc breaks off an unfinished character", {"\xc3\x1b[D\xabx", "\xe4\xb8", "\x1b", "\xad"},
       {left, Key(U'x'), esc}},
  };
  for (const KeysCase& c : cases) {
    SCOPED_TRACE(c.what);
    // 0x15 is the erase character given here, which is why z\x15 expects a Backspace after the z.
    TypedKeys typed(0x15);
    std::deque<Key> keys;
    // The same object takes every read of a case, so 0xc3 ending one read joins 0xab starting the
    // next.
    for (const std::string& read : c.reads) typed.add(read, keys);
    EXPECT_EQ(std::vector<Key>(keys.begin(), keys.end()), c.keys);
  }
  std::setlocale(LC_CTYPE, "C");
}

}  // namespace
}  // namespace vorn::lines
