#pragma once
#include "game/game.h"

namespace vorn {

// The route choice and its three route parts, up to the rating and the Space wait.
void take_journey(Game& game);

}  // namespace vorn
