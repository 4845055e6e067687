#pragma once
#include "game/game.h"

namespace vorn {

void defend_corridor(Game& game);

}  // namespace vorn
