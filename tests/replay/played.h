#pragma once
// Plays a recorded game through play_games on the virtual clock, in a folder of its own.
#include <cstddef>
#include <filesystem>
#include <string>

#include "replay/game_script.h"
#include "replay/transcript.h"

namespace vorn::replay {

struct Played {
  Transcript transcript;
  std::size_t answers_used = 0;
  std::string trouble;  // empty when the game ran to its end on exactly the script's keys
};

// `games` is the folder of the scripts, where a high-score fixture is found.
Played play_script(const GameScript& script, const std::filesystem::path& games);

}  // namespace vorn::replay
