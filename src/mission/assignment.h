#pragma once
#include "game/game.h"

namespace vorn {

void assign_tasks(Game& game);

}  // namespace vorn
