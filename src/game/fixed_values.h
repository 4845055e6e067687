#pragma once
// The values the game sets at every start, the first game and every replay.
#include "game/game_state.h"

namespace vorn {

// After the reset: the credit string, the word tables, the villain's name, the version.
void set_fixed_values(GameState& state);
// After the introduction: the catalogue's size, and the name of party entry 0.
void set_party_values(GameState& state);

}  // namespace vorn
