#pragma once
#include "game/game.h"

namespace vorn {

void plant_bomb(Game& game);

}  // namespace vorn
