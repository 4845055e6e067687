#pragma once
// The two runs of eight random obstacles and the choice of who tries each one.
#include "game/game.h"

namespace vorn {

enum class RunKind { approach, escape };

void run_obstacles(Game& game, RunKind run);

// The number of the living, untrapped adventurer the player picks; with nobody to
// list it takes the failure ending.
int choose_adventurer(Game& game);

}  // namespace vorn
