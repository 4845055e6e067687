#pragma once
// The whole program: one game after another until the player has had enough.
#include <filesystem>

#include "console/console.h"

namespace vorn {

void play_games(Console& console, Random& random, const std::filesystem::path& high_score_file);

}  // namespace vorn
