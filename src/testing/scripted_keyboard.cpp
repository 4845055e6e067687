/*
 * Feeds the game keys queued beforehand by press, type and line, and moves the virtual clock
 * instead of really waiting.
 */
#include "testing/scripted_keyboard.h"

#include <cmath>

#include "console/keys.h"
#include "console/utf8.h"

namespace vorn::testing {

ScriptedKeyboard& ScriptedKeyboard::press(std::string_view key) {
  keys_.emplace_back(key);
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::type(std::string_view text) {
  // One entry per character, not per byte, so an accented letter arrives as a single key.
  for (char32_t ch : decode_utf8(text)) keys_.push_back(encode_utf8(ch));
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::line(std::string_view text) {
  type(text);
  return press(key::enter);
}

std::optional<std::string> ScriptedKeyboard::next_key() {
  if (keys_.empty()) return std::nullopt;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  ++taken_;
  return key;
}

void ScriptedKeyboard::wait_for_key(double seconds) {
  ++waits_;
  if (!keys_.empty()) return;
  // With no key left, an endless wait could never finish, so it throws; tests use this to stop a
  // game at a question.
  if (std::isinf(seconds)) throw InputClosed();
  clock_.advance(seconds);
}

void ScriptedKeyboard::sleep(double seconds) { clock_.advance(seconds); }

}  // namespace vorn::testing
