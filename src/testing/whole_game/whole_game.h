#pragma once
// The whole program in one process, put together as the terminal's main does it, but on a
// virtual clock, with the keys and the display a test or a benchmark gives.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>

#include "console/console.h"
#include "console/random_source.h"
#include "testing/answering_keyboard.h"
#include "testing/virtual_clock.h"

namespace vorn::testing {

// When the game starts: the time of day it seeds its draws from, and the date.
struct GameStart {
  double clock = 12 * 3600.0;
  Date date = {2026, 12, 22};
};

class WholeGame {
 public:
  // Keys and displays that read the screen meet the console here before the first game.
  using Ready = std::function<void(const Console&)>;

  explicit WholeGame(std::filesystem::path high_score_file, GameStart start = {});

  // Plays one game after another until play_games returns, or lets what it throws go by.
  // The draws come from the generator the game seeds, as in the program, unless `draws`
  // gives others.
  void play(Keyboard& keys, Display& display, const Ready& ready = {}, Random* draws = nullptr);

  // The console of the last play, as the games left it; the keys and the display it was
  // given must still be there.
  const Console& console() const { return *console_; }
  const std::filesystem::path& high_score_file() const { return high_score_file_; }

  VirtualClock clock;

 private:
  std::filesystem::path high_score_file_;
  SeededRandom seeded_;
  std::optional<Console> console_;
};

// A whole game whose keys a player types in answer to what the screen asks.
class AnsweredGame {
 public:
  AnsweredGame(std::filesystem::path high_score_file, GameStart start,
               AnsweringKeyboard::Answer answer, std::size_t key_limit = 100000);

  void play(Display& display, const WholeGame::Ready& ready = {});
  void play();  // nothing shown
  const Console& console() const { return game.console(); }

  WholeGame game;
  AnsweringKeyboard keys;

 private:
  NullDisplay nothing_shown_;
};

}  // namespace vorn::testing
