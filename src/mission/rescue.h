#pragma once
#include "game/game.h"

namespace vorn {

void rescue_princess(Game& game);

}  // namespace vorn
