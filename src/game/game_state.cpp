/*
 * Clears a game by assigning a newly built GameState, so a field added there is reset to its own
 * initialiser with no change here.
 */
#include "game/game_state.h"

namespace vorn {

void reset_game_state(GameState& state) { state = GameState{}; }

}  // namespace vorn
