#pragma once
// The whole program: one game after another until the player has had enough.
#include <filesystem>

#include "console/console.h"
#include "console/file_turns.h"

namespace vorn {

// table_turns: how this game and others take turns at the high-score file; none: the lock
// on its folder.
void play_games(Console& console, Random& random, const std::filesystem::path& high_score_file,
                FileTurns* table_turns = nullptr);

}  // namespace vorn
