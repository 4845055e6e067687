// The queue of keys typed ahead: first in, first out, within its room, shut at the notice.
#include "backends/terminal/key_queue.h"

#include <gtest/gtest.h>

#include "testing/printing.h"

namespace vorn::terminal {
namespace {

TEST(KeyQueue, KeepsKeysInOrderWithinItsRoomAndDropsTheRest) {
  // With room for three the fourth push is refused; after one pop the next key goes to slot (1 +
  // 2) % 3 = 0.
  KeyQueue keys(3);
  EXPECT_TRUE(keys.push(Key(U'a')));
  EXPECT_TRUE(keys.push(key::left));
  EXPECT_TRUE(keys.push(Key(U'\u4e2d')));
  EXPECT_FALSE(keys.push(Key(U'b'))) << "full";
  EXPECT_EQ(keys.pop(), Key(U'a'));
  EXPECT_TRUE(keys.push(Key(U'c'))) << "room again, round the end of its storage";
  EXPECT_EQ(keys.pop(), key::left);
  EXPECT_EQ(keys.pop(), Key(U'\u4e2d'));
  EXPECT_EQ(keys.pop(), Key(U'c'));
  EXPECT_EQ(keys.pop(), std::nullopt);
}

TEST(KeyQueue, TakesBackOnlyAKeyStillWaiting) {
  KeyQueue keys;
  keys.push(Key(U'x'));
  keys.push(key::escape);
  // Escape, pushed last, goes, and x keeps its place at the front.
  keys.drop_last();
  EXPECT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys.pop(), Key(U'x'));
  // Nothing waits now, so the count must stay at 0: it is unsigned and would wrap round.
  keys.drop_last();
  EXPECT_TRUE(keys.empty());
}

TEST(KeyQueue, AShutQueueKeepsNothing) {
  KeyQueue keys;
  keys.set_open(false);
  // A refused key is not held back for later: after reopening, the size is 1.
  EXPECT_FALSE(keys.push(Key(U'q')));
  keys.set_open(true);
  EXPECT_TRUE(keys.push(Key(U'q')));
  EXPECT_EQ(keys.size(), 1u);
}

}  // namespace
}  // namespace vorn::terminal
