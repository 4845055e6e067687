/*
 * Plays a game by typing replies on demand. When the game waits without a time limit and no key is
 * queued, the screen is read into a question, an answer function turns that into text, and its
 * characters are queued as keys for the reads that follow. A console has to be attached before the
 * first such wait. The players built here choose their text from the prompt's wording.
 */
#include "testing/answering_keyboard.h"

#include <cmath>
#include <memory>

#include "console/random_source.h"
#include "console/utf8.h"

namespace vorn::testing {

namespace {

std::string trim_right(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool starts_with(const std::string& text, std::string_view start) {
  return text.rfind(start, 0) == 0;
}

}  // namespace

Question read_question(const Console& console) {
  const Screen& screen = console.screen();
  Question q;
  const std::u32string row = decode_utf8(screen.row_text(console.row()));
  // Columns count from 1: with the cursor in column 5, the first four characters are the prompt.
  // Cutting the decoded row keeps multi-byte characters whole.
  q.prompt = encode_utf8(row.substr(0, static_cast<std::size_t>(console.column() - 1)));
  if (console.row() > 1) q.above = trim_right(screen.row_text(console.row() - 1));
  q.space_wait = q.above == "Press [SPACE]" && trim_right(q.prompt).empty();
  return q;
}

std::optional<Key> AnsweringKeyboard::next_key() {
  if (queue_.empty()) return std::nullopt;
  const Key key = queue_.front();
  queue_.pop_front();
  ++taken_;
  record_.push_back(key);
  return key;
}

void AnsweringKeyboard::wait_for_key(double seconds) {
  if (!queue_.empty()) return;
  if (!std::isinf(seconds)) {
    clock_.advance(seconds);
    return;
  }
  // The limit is checked only between answers, so keys already queued are still handed over and
  // the count can pass it.
  if (console_ == nullptr || taken_ >= key_limit_) throw InputClosed();
  for (char32_t ch : decode_utf8(answer_(read_question(*console_)))) queue_.emplace_back(ch);
  // An empty answer would leave the game waiting for good, so it ends the input instead.
  if (queue_.empty()) throw InputClosed();
}

AnsweringKeyboard::Answer sensible_player(Random& random, int replays) {
  // Copies of a std::function copy its captures; shared counters keep such copies in step.
  auto replays_left = std::make_shared<int>(replays);
  auto names_given = std::make_shared<int>(0);
  return [&random, replays_left, names_given](const Question& q) -> std::string {
    static const char* const names[] = {"Ann", "Bob", "Cy", "Dee", "Ed", "Flo"};
    const std::string& p = q.prompt;
    if (q.space_wait) return " ";
    if (starts_with(p, "Press Enter") || starts_with(p, "Press ENTER")) return "\r";
    if (starts_with(p, "Enter your name:")) return "Tester\r";
    // The names go round: the seventh request gets "Ann" again.
    if (starts_with(p, "Enter a name:")) return std::string(names[(*names_given)++ % 6]) + "\r";
    if (starts_with(p, "HUGH: Would you like instructions")) return "N\r";
    if (starts_with(p, "MERLIN: Another go")) {
      if (*replays_left > 0) {
        --*replays_left;
        *names_given = 0;
        return "y\r";
      }
      return "n\r";
    }
    if (starts_with(p, "Which route")) return std::to_string(uniform_int(random, 3)) + "\r";
    if (p.find("adventurer") != std::string::npos)  // the castle's five assignments
      return std::to_string(uniform_int(random, 6)) + "\r";
    // A bare "? ": a course (1..8) or an adventurer (1..6); refusals are asked again.
    return std::to_string(uniform_int(random, 8)) + "\r";
  };
}

AnsweringKeyboard::Answer sensible_player(double player_seed, int replays) {
  // The inner player holds only a reference to its generator, so the returned function owns the
  // generator too and keeps it alive.
  auto choices = std::make_shared<SeededRandom>();
  choices->seed(player_seed);
  return [choices, answer = sensible_player(*choices, replays)](const Question& q) {
    return answer(q);
  };
}

}  // namespace vorn::testing
