/*
 * Takes stamina from adventurers, marks those who fall below 0 as dead and takes the failure
 * ending once nobody lives. The injuries all pass through hurt, which reports in red and announces
 * a death at once; check_party catches those whose stamina fell in some other way. Both go by the
 * same dead flag, so each death is announced once.
 */
#include "journey/casualties.h"

#include "results/final_assessment.h"

namespace vorn {

namespace {

bool anyone_alive(const GameState& state) {
  for (int a = 1; a <= party_size; ++a)
    if (!state.party[a].dead) return true;
  return false;
}

// Draws 1..6 until the adventurer drawn is alive; entry 0 is never drawn.
int random_living(Game& game) {
  int a = 0;
  // Ends only if somebody lives, so both callers test anyone_alive first.
  do {
    a = uniform_int(game.random, party_size);
  } while (game.state.party[a].dead);
  return a;
}

void hurt(Game& game, int a, int loss, std::string_view report) {
  Console& con = game.console;
  Adventurer& adventurer = game.state.party[a];
  adventurer.stamina -= loss;
  con.set_colour(Colour::red);
  con.write_text(adventurer.name);
  con.write_line(report);
  // The flag stops a repeat: going from 0 to -1 announces the death, going on to -2 prints the
  // injury alone.
  if (adventurer.stamina < 0 && !adventurer.dead) {
    con.write_text(adventurer.name);
    con.write_line(" is dead!");
    adventurer.dead = true;
  }
  con.set_colour(Colour::dark_grey);
}

}  // namespace

void injure_random(Game& game) {
  if (!anyone_alive(game.state)) return;
  hurt(game, random_living(game), 1 + game.state.extra_injury, " injured!");
}

void injure(Game& game, int adventurer) { hurt(game, adventurer, 1, " injured!"); }

void injure_badly(Game& game, int adventurer) { hurt(game, adventurer, 2, " badly injured!"); }

void pick_trapped(Game& game) {
  if (!anyone_alive(game.state)) return;
  game.state.trapped = random_living(game);
}

void check_party(Game& game) {
  Console& con = game.console;
  GameState& state = game.state;
  // Counted afresh on each call, after any death marked in the loop.
  state.living_count = 0;
  for (int a = 1; a <= party_size; ++a) {
    Adventurer& adventurer = state.party[a];
    con.set_colour(Colour::red);
    if (adventurer.stamina < 0 && !adventurer.dead) {
      con.write_text(adventurer.name);
      con.write_line(" is dead!");
      adventurer.dead = true;
    }
    if (!adventurer.dead) ++state.living_count;
    con.set_colour(Colour::dark_grey);
  }
  if (state.living_count == 0) failure_ending(game);
}

}  // namespace vorn
