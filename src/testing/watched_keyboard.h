#pragma once
// Scripted keys with a look at the game at each of its pauses, once the pause is over.
#include <functional>
#include <optional>
#include <utility>

#include "console/keyboard.h"

namespace vorn::testing {

class WatchedKeyboard final : public Keyboard {
 public:
  WatchedKeyboard(Keyboard& keys, std::function<void()> at_pause)
      : keys_(keys), at_pause_(std::move(at_pause)) {}
  std::optional<Key> next_key() override { return keys_.next_key(); }
  void wait_for_key(double seconds) override { keys_.wait_for_key(seconds); }
  void sleep(double seconds) override {
    keys_.sleep(seconds);
    at_pause_();
  }

 private:
  Keyboard& keys_;
  std::function<void()> at_pause_;
};

}  // namespace vorn::testing
