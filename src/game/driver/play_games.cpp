/*
 * Runs whole games in a loop: each one resets the shared state, shows the title and introduction,
 * plays the phases in order and records a result. The phases are handed nothing but the one Game,
 * so what one leaves for the next travels in it. A FailureEnding cuts the adventure short but not
 * the loop, and the credits follow the last game.
 */
#include "game/driver/play_games.h"

#include "console/fixed_screens.h"
#include "game/fixed_values.h"
#include "game/game.h"
#include "journey/obstacle_run.h"
#include "journey/route.h"
#include "mission/assignment.h"
#include "mission/bomb.h"
#include "mission/briefing.h"
#include "mission/corridor.h"
#include "mission/duel.h"
#include "mission/rescue.h"
#include "results/final_assessment.h"
#include "results/record_result.h"
#include "school/graduation.h"
#include "school/party.h"
#include "school/term.h"

namespace vorn {

namespace {

// From the school to the escape; the failure ending leaves it from any depth.
void play_adventure(Game& game) {
  first_course_choice(game);
  run_term(game);
  show_graduation(game);
  take_journey(game);
  run_obstacles(game, RunKind::approach);
  mission_briefing(game);
  assign_tasks(game);
  rescue_princess(game);
  fight_villain(game);
  plant_bomb(game);
  defend_corridor(game);
  run_obstacles(game, RunKind::escape);
}

// Every banner shows the game's version and its credit.
BannerLine banner_line(const GameState& state) {
  return {.version = state.game_version, .credit_text = state.credit_text};
}

// The names typed in the introduction become the player's and the party's.
void take_names(GameState& state, const TypedNames& names) {
  static_assert(std::tuple_size_v<decltype(names.adventurers)> == party_size);
  state.player_name = names.player;
  // The typed names count from 0 and the party from 1, so adventurers[0] goes to party[1]; entry
  // 0, no-one, is left alone.
  for (int a = 1; a <= party_size; ++a) state.party[a].name = names.adventurers[a - 1];
}

void play_game(Game& game) {
  // Must come first: it clears every field, including the fixed values and names set below.
  reset_game_state(game.state);
  game.random.seed(game.console.clock_seconds());
  set_fixed_values(game.state);
  title_picture(game.console);
  take_names(game.state, introduction(game.console, banner_line(game.state)));
  set_party_values(game.state);
  generate_party(game);
  load_catalogue(game);
  try {
    play_adventure(game);
    // Skipped when a FailureEnding is thrown; assessment_common then runs instead, and
    // record_result follows either way. Other exceptions, such as InputClosed, leave without
    // recording a result.
    final_assessment(game);
  } catch (const FailureEnding&) {
    assessment_common(game);
  }
  record_result(game);
}

bool another_go(Game& game) {
  Console& con = game.console;
  con.set_colour(Colour::light_magenta);
  con.end_line();
  const std::string reply = con.read_line("MERLIN: Another go Y/N:", true);
  return reply == "Y" || reply == "y";
}

}  // namespace

void play_games(Console& console, Random& random, const std::filesystem::path& high_score_file,
                FileTurns* table_turns) {
  Game game(console, random, high_score_file);
  game.table_turns = table_turns;
  do {
    play_game(game);
    game.state.replay_requested = another_go(game);
  } while (game.state.replay_requested);
  // The state is reset only when a game starts, so the last game's values are still here.
  closing_credits(console, game.state.villain_name, banner_line(game.state));
}

}  // namespace vorn
