#pragma once
// Injuries, deaths and party checks: every hurt of the journey and the castle goes here.
#include "game/game.h"

namespace vorn {

// A random living adventurer loses 1 + extra_injury stamina; nothing when nobody lives.
void injure_random(Game& game);
// The adventurer loses 1 stamina, dead or alive.
void injure(Game& game, int adventurer);
// The adventurer loses 2 stamina, dead or alive.
void injure_badly(Game& game, int adventurer);
// Makes a random living adventurer the prisoner of a trapping scene; prints nothing.
void pick_trapped(Game& game);
// Announces deaths no injury announced, counts the living, and with nobody alive
// takes the failure ending.
void check_party(Game& game);

}  // namespace vorn
