#pragma once
// The duel with the villain: two turns, then his death or his revenge.
#include "game/game.h"

namespace vorn {

void fight_villain(Game& game);
void duel_turn(Game& game, int fighter);

}  // namespace vorn
