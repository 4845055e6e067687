/*
 * Runs whole games without a person and passes their pictures to the caller's display. One entry
 * point lets an answering player choose the keys and returns them with the number of shows; the
 * other feeds such a list back. Keyboard and display are wrapped by thin forwarders that add the
 * pacing and the count.
 */
#include "headless_game.h"

#include <optional>

#include "console/console.h"
#include "testing/answering_keyboard.h"
#include "testing/scripted_keyboard.h"
#include "testing/whole_game/whole_game.h"

namespace vorn::bench {

namespace {

// Counts the shows on the way to the display underneath.
class CountingDisplay final : public Display {
 public:
  explicit CountingDisplay(Display& inner) : inner_(inner) {}
  void show(const Frame& frame) override {
    ++shows;
    inner_.show(frame);
  }
  // Passed on but not counted: only show adds to the total.
  void awaiting_input(const Frame& frame) override { inner_.awaiting_input(frame); }
  void place_cursor(int row, int column) override { inner_.place_cursor(row, column); }
  void hide_cursor() override { inner_.hide_cursor(); }
  std::size_t shows = 0;

 private:
  Display& inner_;
};

// Hands over one key per look, so that the game shows the screen between keystrokes.
class OneKeyAtATime final : public Keyboard {
 public:
  explicit OneKeyAtATime(Keyboard& inner) : inner_(inner) {}
  // After each key the next look finds nothing, so keys A and B arrive as A, none, B, none. An
  // empty look from the inner keyboard sets no flag, so the following look asks it again at once.
  std::optional<Key> next_key() override {
    if (just_gave_) {
      just_gave_ = false;
      return std::nullopt;
    }
    auto key = inner_.next_key();
    just_gave_ = key.has_value();
    return key;
  }
  void wait_for_key(double seconds) override { inner_.wait_for_key(seconds); }
  void sleep(double seconds) override { inner_.sleep(seconds); }

 private:
  Keyboard& inner_;
  bool just_gave_ = false;
};

}  // namespace

GameRecord play_answered_game(double start_clock, double player_seed,
                              const std::filesystem::path& high_score_file, Display& display,
                              bool one_key_per_show) {
  testing::WholeGame game(high_score_file, {.clock = start_clock});
  // The keyboard shares the game's own clock, so the game must be built first and outlive it.
  testing::AnsweringKeyboard answers(game.clock, testing::sensible_player(player_seed));
  OneKeyAtATime typist(answers);
  Keyboard& keyboard = one_key_per_show ? static_cast<Keyboard&>(typist) : answers;
  CountingDisplay counted(display);
  // The callback gives the player the console it answers from.
  game.play(keyboard, counted, [&](const Console& console) { answers.attach(console); });
  return {answers.record(), counted.shows};
}

// For the same game, start_clock must be the recorded one, since it seeds the draws. All keys are
// queued before play begins, with no empty looks put between them.
void replay_game(double start_clock, const std::deque<Key>& keys,
                 const std::filesystem::path& high_score_file, Display& display) {
  testing::WholeGame game(high_score_file, {.clock = start_clock});
  testing::ScriptedKeyboard keyboard(game.clock);
  for (const Key key : keys) keyboard.press(key);
  game.play(keyboard, display);
}

}  // namespace vorn::bench
