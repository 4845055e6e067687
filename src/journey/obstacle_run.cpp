/*
 * Plays one run of eight obstacles, drawn without repeats from the approach or the escape pool.
 * run_obstacles prints the opening, picks the pool and its used table, then calls meet_obstacle
 * for each encounter, which checks the party, draws a number, plays that scene, scores it and
 * tests the failure limit. Scenes report back through attempt_state and failed_obstacles in the
 * shared game state. The used tables live there too and are not cleared here, so they must be
 * clear when a run starts.
 */
#include "journey/obstacle_run.h"

#include <array>
#include <span>

#include "journey/casualties.h"
#include "journey/scene_catalogue.h"
#include "journey/scene_protocol.h"
#include "results/final_assessment.h"

namespace vorn {

namespace {

// Each pool must hold at least this many; the smaller one, with 15, still has 8 unmet at the last
// draw.
constexpr int encounters = 8;
constexpr int failure_limit = 4;  // the fifth failed obstacle of a run ends the game

// Pool number k draws entry k - 1.
constexpr std::array<SceneId, 15> approach_pool{
    SceneId::fallen_rocks, SceneId::giant_troll, SceneId::wooden_door,
    SceneId::guard,        SceneId::evil_wizard, SceneId::darkness,
    SceneId::pit_of_fire,  SceneId::spikes,      SceneId::electric_wire,
    SceneId::oil_slick,    SceneId::rope_bridge_troll, SceneId::boulder,
    SceneId::gas_room,     SceneId::pyramid,     SceneId::bramble,
};

// The order fixes the numbers: guard is 7 here but 4 on the approach, so each run needs its own
// used table.
constexpr std::array<SceneId, 21> escape_pool{
    SceneId::frog,        SceneId::man_in_the_way,    SceneId::metal_door,
    SceneId::tree_roots,  SceneId::long_drop,         SceneId::river,
    SceneId::guard,       SceneId::darkness,          SceneId::oil_slick,
    SceneId::chain_saw,   SceneId::rope_bridge_troll, SceneId::boulder,
    SceneId::tiger,       SceneId::gas_room,          SceneId::pyramid,
    SceneId::ice_block,   SceneId::oil_tanker,        SceneId::thief,
    SceneId::guardsmen,   SceneId::bramble,           SceneId::dragon_cage,
};

using UsedTable = std::array<bool, used_table_size>;

void open_approach(Game& game) {
  Console& con = game.console;
  con.clear_screen();
  con.set_colour(Colour::yellow);
  con.write_line("SQUIRE: You are approaching Dr.Vorn's Castle. The mission is in three stages.");
  con.set_colour(Colour::light_magenta);
  con.write_line("MERLIN: First- Get into the castle. Second- Defeat Dr.Vorn. Third- Escape!!");
  con.end_line();
  con.set_colour(Colour::dark_grey);
}

void open_escape(Game& game) {
  Console& con = game.console;
  con.clear_screen();
  con.set_colour(Colour::light_magenta);
  con.write_line("MERLIN: Great,guys! Now escape-quickly!!");
  // Failures on the way in do not count towards the limit on the way out.
  game.state.failed_obstacles = 0;
  con.set_colour(Colour::dark_grey);
}

// A pool number not yet met in this run; a prisoner needs somebody left to free him.
int draw_obstacle(Game& game, std::span<const SceneId> pool, const UsedTable& used) {
  int k = 0;
  // The used test must come first: used[0] is set, so k = 0 never gets as far as pool[k - 1].
  do {
    k = uniform_int(game.random, static_cast<int>(pool.size()));
  } while (used[static_cast<std::size_t>(k)] ||
           (scene(pool[static_cast<std::size_t>(k - 1)]).traps && game.state.living_count == 1));
  return k;
}

// check_party comes before the draw, so a party with nobody alive ends the game without meeting
// another obstacle.
void meet_obstacle(Game& game, std::span<const SceneId> pool, UsedTable& used) {
  GameState& state = game.state;
  check_party(game);
  const int k = draw_obstacle(game, pool, used);
  // A prisoner, extra injury or try left from the last encounter would otherwise carry over into
  // this one.
  state.attempt_state = 0;
  state.extra_injury = 0;
  state.trapped = 0;
  used[static_cast<std::size_t>(k)] = true;

  play_scene(game, scene(pool[static_cast<std::size_t>(k - 1)]));

  // A scene that leaves 0 here earns 1.5, one that leaves 1 earns 1, and any other value earns
  // nothing.
  if (state.attempt_state == 0) state.score += 1.5f;
  if (state.attempt_state == 1) state.score += 1;
  if (state.failed_obstacles > failure_limit) failure_ending(game);
}

}  // namespace

void run_obstacles(Game& game, RunKind run) {
  const bool approach = run == RunKind::approach;
  if (approach)
    open_approach(game);
  else
    open_escape(game);
  UsedTable& used = approach ? game.state.approach_used : game.state.escape_used;
  // The two arrays differ in size and so in type; the casts give both branches of the conditional
  // one type.
  const std::span<const SceneId> pool =
      approach ? std::span<const SceneId>(approach_pool) : std::span<const SceneId>(escape_pool);
  // So that the draw never accepts 0.
  used[0] = true;

  // No party check follows the eighth encounter, so a party that dies in it still finishes the
  // run.
  for (int encounter = 1; encounter <= encounters; ++encounter) meet_obstacle(game, pool, used);

  if (approach) {
    Console& con = game.console;
    con.end_line();
    con.set_colour(Colour::light_magenta);
    con.wait_for_space();
  }
}

}  // namespace vorn
