#include "console/number_format.h"
#include "journey/obstacle_run.h"
#include "results/final_assessment.h"

namespace vorn {

namespace {

bool can_try(const GameState& state, int adventurer) {
  return !state.party[adventurer].dead && adventurer != state.trapped;
}

}  // namespace

int choose_adventurer(Game& game) {
  Console& con = game.console;
  const GameState& state = game.state;
  bool anyone = false;
  for (int a = 1; a <= party_size; ++a) {
    if (!can_try(state, a)) continue;
    con.write_number(a);
    con.write_text(". ");
    con.write_line(state.party[a].name);
    anyone = true;
  }
  if (!anyone) failure_ending(game);

  for (;;) {
    // The range is tested on the reply as typed (in single precision), then it is rounded.
    const float reply = single_precision(con.read_number());
    if (!(reply >= 1 && reply <= party_size)) continue;
    const int chosen = round_half_even(reply);
    if (can_try(state, chosen)) return chosen;
  }
}

}  // namespace vorn
