#pragma once
// The keys read from the terminal and not yet taken by the game: room for as many as a
// terminal's type-ahead holds, in storage fixed at the start, so that no flood of input can
// make it grow. What comes when it is full is dropped.
#include <cstddef>
#include <optional>
#include <vector>

#include "console/key.h"

namespace vorn::terminal {

inline constexpr std::size_t type_ahead = 4096;

class KeyQueue {
 public:
  explicit KeyQueue(std::size_t room = type_ahead) : keys_(room, key::other) {}

  // Whether the key was kept: not when the queue is full or shut.
  bool push(Key key) {
    if (!open_ || count_ == keys_.size()) return false;
    keys_[(first_ + count_) % keys_.size()] = key;
    ++count_;
    return true;
  }

  std::optional<Key> pop() {
    if (count_ == 0) return std::nullopt;
    const Key key = keys_[first_];
    first_ = (first_ + 1) % keys_.size();
    --count_;
    return key;
  }

  // Takes back the key pushed last, where the game has not taken it yet.
  void drop_last() {
    if (count_ > 0) --count_;
  }

  // Keys typed while the game cannot be seen answer nothing: a shut queue keeps none.
  void set_open(bool open) { open_ = open; }

  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }

 private:
  std::vector<Key> keys_;
  std::size_t first_ = 0;
  std::size_t count_ = 0;
  bool open_ = true;
};

}  // namespace vorn::terminal
