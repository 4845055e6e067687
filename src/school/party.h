#pragma once
// The adventurers' hidden abilities and the course catalogue, drawn and loaded each game.
#include "game/game.h"

namespace vorn {

void generate_party(Game& game);
void load_catalogue(Game& game);

}  // namespace vorn
