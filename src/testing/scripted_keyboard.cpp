/*
 * Feeds queued keys to the code under test: script calls append at the back, next_key takes from
 * the front, and waits and sleeps move the virtual clock instead of taking real time.
 */
#include "testing/scripted_keyboard.h"

#include <cmath>

#include "console/utf8.h"

namespace vorn::testing {

ScriptedKeyboard& ScriptedKeyboard::press(Key key) {
  keys_.push_back(key);
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::type(std::string_view text) {
  for (char32_t ch : decode_utf8(text)) keys_.emplace_back(ch);
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::line(std::string_view text) {
  type(text);
  return press(key::enter);
}

std::optional<Key> ScriptedKeyboard::next_key() {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  ++taken_;
  return key;
}

void ScriptedKeyboard::wait_for_key(double seconds) {
  ++waits_;
  // A queued key ends the wait at once, with no virtual time passed.
  if (!keys_.empty()) return;
  if (std::isinf(seconds)) throw InputClosed();
  clock_.advance(seconds);
}

void ScriptedKeyboard::sleep(double seconds) { clock_.advance(seconds); }

}  // namespace vorn::testing
