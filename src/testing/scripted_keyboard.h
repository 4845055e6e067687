#pragma once
// Keys typed from a script. Waiting for a key that the script does not hold ends the
// input (InputClosed), so a game that asks for more than the script gives cannot hang.
#include <deque>
#include <string_view>

#include "console/key.h"
#include "console/keyboard.h"
#include "testing/printing.h"
#include "testing/virtual_clock.h"

namespace vorn::testing {

class ScriptedKeyboard final : public Keyboard {
 public:
  explicit ScriptedKeyboard(VirtualClock& clock) : clock_(clock) {}

  ScriptedKeyboard& press(Key key);
  // Queues the key of each character of the text (see Key's constructor).
  ScriptedKeyboard& type(std::string_view text);
  // Queues the text and Enter.
  ScriptedKeyboard& line(std::string_view text);

  std::optional<Key> next_key() override;
  void wait_for_key(double seconds) override;
  void sleep(double seconds) override;

  std::size_t keys_left() const { return keys_.size(); }
  std::size_t keys_taken() const { return taken_; }
  std::size_t waits() const { return waits_; }

 private:
  VirtualClock& clock_;
  std::deque<Key> keys_;
  std::size_t taken_ = 0;
  std::size_t waits_ = 0;
};

}  // namespace vorn::testing
