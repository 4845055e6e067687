#pragma once
#include "game/game.h"

namespace vorn {

void mission_briefing(Game& game);

}  // namespace vorn
