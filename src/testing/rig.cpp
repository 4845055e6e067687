#include "testing/rig.h"

#include "game/fixed_values.h"

namespace vorn::testing {

// The game's own start, with fixed names and abilities where the player and the draws
// would give them.
GameRig::GameRig() : game(console, draws, scratch.high_score_file()) {
  GameState& s = game.state;
  reset_game_state(s);
  set_fixed_values(s);
  s.player_name = "Tester";
  const char* names[] = {"", "Ann", "Bob", "Cy", "Dee", "Ed", "Flo"};
  for (int a = 1; a <= party_size; ++a) s.party[a].name = names[a];
  set_party_values(s);
  for (int a = 1; a <= party_size; ++a) {
    s.party[a].physique = 5;
    s.party[a].intellect = 100;
    s.party[a].stamina = 2;
  }
}

void GameRig::grant(int adventurer, std::initializer_list<int> courses) {
  for (int c : courses) game.state.qualifications[c][adventurer] = 1;
}

}  // namespace vorn::testing
