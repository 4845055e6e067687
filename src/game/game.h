#pragma once
// What every phase works on: the one GameState, the console and the random source.
#include <filesystem>

#include "console/console.h"
#include "console/file_turns.h"
#include "game/game_state.h"

namespace vorn {

struct Game {
  Game(Console& console_, Random& random_, std::filesystem::path high_score_file_)
      : console(console_), random(random_), high_score_file(std::move(high_score_file_)) {}

  Console& console;
  Random& random;
  std::filesystem::path high_score_file;  // RORUDO.HST, in the current directory
  FileTurns* table_turns = nullptr;  // how games take turns at it; none: its folder's lock
  GameState state;
};

}  // namespace vorn
