/*
 * Plays one encounter from its data: play_scene does the set-up, lets the player choose, and runs
 * the scene's checks in order until one solves it. A miss earns one more choice, and a second
 * miss, or a fire, goes to fail_obstacle. The Encounter carries the choice, the roll and the flags
 * between these steps, while attempt_state carries the outcome to the caller. It is never reset to
 * 0 here, so a caller must clear it first or the second try is lost.
 */
#include "journey/scene_protocol.h"

#include "journey/casualties.h"
#include "journey/obstacle_run.h"

namespace vorn {

namespace {

// The scene's own state for one encounter; nothing of it outlives the scene.
struct Encounter {
  int chosen = 0;
  int roll = 0;
  bool burning = false;
  bool fought = false;
};

void say(Game& game, const Line& line, int chosen) {
  if (line.empty()) return;
  Console& con = game.console;
  if (line.named) con.write_text(game.state.party[chosen].name);
  if (line.open)
    con.write_text(line.text);
  else
    con.write_line(line.text);
}

void apply(Game& game, Encounter& here, const Effects& effects) {
  for (Effect effect : effects) {
    switch (effect) {
      case Effect::injure_random: injure_random(game); break;
      case Effect::injure_trapped: injure(game, game.state.trapped); break;
      case Effect::harsher_injuries: game.state.extra_injury = 1; break;
      case Effect::start_fight: here.fought = true; break;
    }
  }
}

// A course of 0 asks for no course. Both the course and the need must be met before anything is
// said, drawn or scored.
bool applies(const GameState& state, const Encounter& here, const Check& check) {
  if (check.course != 0 && !holds(state, here.chosen, check.course)) return false;
  switch (check.need) {
    case Need::nothing: return true;
    case Need::princess: return state.princess_freed;
    case Need::roll_within: return check.roll.contains(here.roll);
    case Need::unfought: return !here.fought;
  }
  return false;
}

// Plays the check on the chosen adventurer; true when it overcomes the obstacle.
bool try_check(Game& game, Encounter& here, const Check& check) {
  GameState& state = game.state;
  if (!applies(state, here, check)) return false;
  say(game, check.call, here.chosen);
  // A check without sides is certain. A draw outside wins prints the miss and leaves score and
  // effects untouched, and the scan moves on to the next check.
  if (check.draw.sides > 0 &&
      !check.draw.wins.contains(uniform_int(game.random, check.draw.sides))) {
    say(game, check.miss, here.chosen);
    return false;
  }
  say(game, check.said, here.chosen);
  state.score += check.score;
  apply(game, here, check.effects);
  switch (check.result) {
    case Result::solved: return true;
    case Result::futile: return false;
    case Result::ablaze:
      // Nobody gets a second go at a burning obstacle.
      here.burning = true;
      // Any value but 0 makes play_scene break instead of asking again. Later checks of this try
      // still run.
      state.attempt_state = 1;
      return false;
  }
  return false;
}

// Order matters: a futile check that starts a fight shuts out the later checks that need
// Need::unfought.
bool try_checks(Game& game, Encounter& here, const Scene& scene) {
  for (const Check& check : scene.checks)
    if (try_check(game, here, check)) return true;
  return false;
}

void fail_obstacle(Game& game, Encounter& here, const Scene& scene) {
  GameState& state = game.state;
  say(game, scene.failure.said, here.chosen);
  apply(game, here, scene.failure.effects);
  ++state.failed_obstacles;
  if (here.burning) {
    here.burning = false;
    say(game, scene.burnt.said, here.chosen);
    apply(game, here, scene.burnt.effects);
  }
  state.attempt_state = 2;
}

}  // namespace

void play_scene(Game& game, const Scene& scene) {
  Console& con = game.console;
  GameState& state = game.state;
  Encounter here;
  // The set-up holds for both tries: the same prisoner, the same chance.
  if (scene.traps) pick_trapped(game);
  if (scene.roll.sides > 0 && !scene.roll.each_try)
    here.roll = uniform_int(game.random, scene.roll.sides);

  for (;;) {
    con.end_line();
    if (scene.traps) con.write_text(state.party[state.trapped].name);
    con.write_line(scene.text);
    here.chosen = choose_adventurer(game);
    // The second adventurer has not fought yet. The burning flag needs no such reset, since a fire
    // ends the loop.
    here.fought = false;
    if (scene.roll.each_try) here.roll = uniform_int(game.random, scene.roll.sides);

    if (try_checks(game, here, scene)) return;
    con.write_text(state.party[here.chosen].name);
    con.write_line(" is not able to do anything.");
    if (state.attempt_state != 0) break;
    con.write_line("Try someone else.");
    state.attempt_state = 1;
  }
  fail_obstacle(game, here, scene);
}

}  // namespace vorn
