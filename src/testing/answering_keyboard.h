#pragma once
// A keyboard that answers whatever the game is asking, by reading the screen when the
// game starts to wait. It plays whole games without a script written in advance.
#include <deque>
#include <functional>
#include <string>

#include "console/console.h"
#include "console/keyboard.h"
#include "testing/virtual_clock.h"

namespace vorn::testing {

// What the game is waiting for, as the screen shows it.
struct Question {
  std::string prompt;    // the cursor's row up to the cursor, e.g. "Which route (1-3):"
  std::string above;     // the row above the cursor's row
  bool space_wait = false;  // the row above says "Press [SPACE]"
};

Question read_question(const Console& console);

class AnsweringKeyboard final : public Keyboard {
 public:
  // The answer is typed as the keys of its characters: "3\r" types 3 and Enter, " " presses
  // the space bar.
  using Answer = std::function<std::string(const Question&)>;

  AnsweringKeyboard(VirtualClock& clock, Answer answer, std::size_t key_limit = 100000)
      : clock_(clock), answer_(std::move(answer)), key_limit_(key_limit) {}

  void attach(const Console& console) { console_ = &console; }

  std::optional<Key> next_key() override;
  void wait_for_key(double seconds) override;
  void sleep(double seconds) override { clock_.advance(seconds); }

  std::size_t keys_taken() const { return taken_; }
  // Every key handed over, in order: a recorded game can be replayed from it.
  const std::deque<Key>& record() const { return record_; }

 private:
  VirtualClock& clock_;
  Answer answer_;
  std::size_t key_limit_;
  const Console* console_ = nullptr;
  std::deque<Key> queue_;
  std::deque<Key> record_;
  std::size_t taken_ = 0;
};

// A player who gives sensible replies, drawn from `random`: any course, route or
// adventurer number in range, "N" to the instructions and `replays` times "y" to
// another go.
AnsweringKeyboard::Answer sensible_player(Random& random, int replays = 0);
// The same, with choices of its own drawn from `player_seed`.
AnsweringKeyboard::Answer sensible_player(double player_seed, int replays = 0);

}  // namespace vorn::testing
