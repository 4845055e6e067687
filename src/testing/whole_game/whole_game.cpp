/*
 * Builds a console around the given keys, display and draws and runs the games on it; the clock
 * and the seeded generator carry over from one play to the next.
 */
#include "testing/whole_game/whole_game.h"

#include <utility>

#include "game/driver/play_games.h"

namespace vorn::testing {

WholeGame::WholeGame(std::filesystem::path high_score_file, GameStart start)
    : clock(start.clock, start.date), high_score_file_(std::move(high_score_file)) {}

void WholeGame::play(Keyboard& keys, Display& display, const Ready& ready, Random* draws) {
  Random& random = draws != nullptr ? *draws : seeded_;
  // Replaces the console of an earlier play, so references to that one end here.
  console_.emplace(keys, clock, random, display);
  if (ready) ready(*console_);
  play_games(*console_, random, high_score_file_);
}

AnsweredGame::AnsweredGame(std::filesystem::path high_score_file, GameStart start,
                           AnsweringKeyboard::Answer answer, std::size_t key_limit)
    : game(std::move(high_score_file), start), keys(game.clock, std::move(answer), key_limit) {}

void AnsweredGame::play(Display& display, const WholeGame::Ready& ready) {
  game.play(keys, display, [&](const Console& console) {
    // The keys can meet the console only here, once play() has built it, and do so before the
    // caller's own hook runs.
    keys.attach(console);
    if (ready) ready(console);
  });
}

void AnsweredGame::play() { play(nothing_shown_); }

}  // namespace vorn::testing
