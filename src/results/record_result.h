#pragma once
#include "game/game.h"

namespace vorn {

// Enters the game's result into the high-score file and shows the table.
void record_result(Game& game);

}  // namespace vorn
