// The queue of keys typed ahead: first in, first out, within its room, shut at the notice.
#include "backends/terminal/key_queue.h"

#include <gtest/gtest.h>

#include <string>

namespace vorn::terminal {
namespace {

TEST(KeyQueue, KeepsKeysInOrderWithinItsRoomAndDropsTheRest) {
  KeyQueue keys(3);
  EXPECT_TRUE(keys.push("a"));
  EXPECT_TRUE(keys.push(std::string("\0K", 2)));
  EXPECT_TRUE(keys.push("\xe4\xb8\xad"));
  EXPECT_FALSE(keys.push("b")) << "full";
  EXPECT_EQ(keys.pop(), "a");
  EXPECT_TRUE(keys.push("c")) << "room again, round the end of its storage";
  EXPECT_EQ(keys.pop(), std::string("\0K", 2));
  EXPECT_EQ(keys.pop(), "\xe4\xb8\xad");
  EXPECT_EQ(keys.pop(), "c");
  EXPECT_EQ(keys.pop(), std::nullopt);
}

TEST(KeyQueue, TakesBackOnlyAKeyStillWaiting) {
  KeyQueue keys;
  keys.push("x");
  keys.push("\x1b");
  keys.drop_last();
  EXPECT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys.pop(), "x");
  keys.drop_last();
  EXPECT_TRUE(keys.empty());
}

TEST(KeyQueue, AShutQueueKeepsNothing) {
  KeyQueue keys;
  keys.set_open(false);
  EXPECT_FALSE(keys.push("q"));
  keys.set_open(true);
  EXPECT_TRUE(keys.push("q"));
  EXPECT_FALSE(keys.push("12345")) << "no key of the game's is that long";
  EXPECT_EQ(keys.size(), 1u);
}

}  // namespace
}  // namespace vorn::terminal
