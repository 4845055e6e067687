#pragma once
#include "game/game.h"

namespace vorn {

// The graduation list and the (unannounced) qualification bonus.
void show_graduation(Game& game);

}  // namespace vorn
