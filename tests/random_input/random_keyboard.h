#pragma once
// A keyboard that types random key streams: printable and control characters, UTF-8
// letters, Esc, arrows and other special keys, Backspace, very long lines, numbers in and
// out of range, halves, negative numbers, &H forms, quotes and commas, with enough Enters
// and spaces that games move on. Each key is typed as its text, broken ones too, and
// handed over as the key that text is (console/key.h), as the page and kept games do. It
// gives up (InputClosed) once a game has taken `key_cap` keys, so a game that never ends
// fails instead of hanging.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/display.h"
#include "console/keyboard.h"
#include "testing/virtual_clock.h"

namespace vorn::random_input {

struct KeyboardLimits {
  std::size_t key_cap = 50000;  // keys one game may take; games need about 10,000 at most
  std::size_t sleep_cap = 20000;  // timed pauses one game may make
  int yes_cap = 2;              // "y" answers to the replay question in one run
};

class RandomKeyboard final : public Keyboard {
 public:
  RandomKeyboard(testing::VirtualClock& clock, std::uint64_t seed, KeyboardLimits limits);

  std::optional<Key> next_key() override;
  void wait_for_key(double seconds) override;
  void sleep(double seconds) override;

  // The game has started waiting for a line or the space bar; the console shows the
  // prompt. At the replay question the answer is chosen here, within the yes cap.
  void prompt_shown(const Console& console);

  int replay_questions() const { return replay_questions_; }
  // The last question was the closing credits' "Press ENTER to finish".
  bool at_credits_prompt() const { return credits_prompt_; }
  bool gave_up() const { return !give_up_reason_.empty(); }
  const std::string& give_up_reason() const { return give_up_reason_; }
  std::size_t keys_taken() const { return taken_; }
  std::size_t most_keys_in_a_game() const { return most_keys_; }
  // The last keys handed over, escaped one a line's worth, for a failure report.
  std::string recent_keys() const;

 private:
  int pick(std::size_t n);  // 0..n-1
  bool chance(double p);
  void give_up(std::string reason);
  void queue(std::string_view text) { queue_.emplace_back(text); }
  void queue(Key key) { queue_.push_back(text_of(key)); }
  void queue_text(std::string_view text);

  void type_burst();  // what the player types at one wait
  void type_number_line();
  void type_odd_number();
  void type_noise(int tokens);
  void type_noise_token();
  void type_quoted_line();
  void type_long_line();
  void type_replay_answer(bool yes);

  testing::VirtualClock& clock_;
  std::mt19937_64 engine_;
  KeyboardLimits limits_;
  std::deque<std::string> queue_;   // the keys' texts
  std::deque<std::string> recent_;
  std::size_t taken_ = 0;
  std::size_t keys_this_game_ = 0;
  std::size_t sleeps_this_game_ = 0;
  std::size_t most_keys_ = 0;
  int replay_questions_ = 0;
  int yes_given_ = 0;
  std::string give_up_reason_;
  bool credits_prompt_ = false;
};

// The display of a random game: shows nothing, but tells the keyboard of every prompt.
class PromptWatch final : public Display {
 public:
  explicit PromptWatch(RandomKeyboard& keys) : keys_(keys) {}
  void attach(const Console& console) { console_ = &console; }

  // Also checks the frame's word on the rows it wrote: a display that trusts it redraws
  // only those, so any other row must be as the last show left it.
  void show(const Frame& frame) override {
    if (last_ && unsaid_.empty()) {
      for (int row = 1; row <= screen_rows; ++row) {
        const Cell* was = &last_->at(row, 1);
        if (frame.was_written(row) || std::equal(was, was + screen_columns, &frame.screen.at(row, 1)))
          continue;
        unsaid_ = "row " + std::to_string(row) + " changed, but the frame did not say it was written";
        break;
      }
    }
    last_ = frame.screen;
  }
  void awaiting_input(const Frame&) override {
    if (console_ != nullptr) keys_.prompt_shown(*console_);
  }
  // The first row that changed unsaid, or nothing.
  const std::string& unsaid() const { return unsaid_; }

 private:
  RandomKeyboard& keys_;
  const Console* console_ = nullptr;
  std::optional<Screen> last_;
  std::string unsaid_;
};

}  // namespace vorn::random_input
