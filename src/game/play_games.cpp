/*
 * Drives the program from the title picture to the closing credits, one game per turn of a loop,
 * with a single Game object handed to each phase. A game starts from a wiped state and a new
 * random seed; the phases then build on what earlier ones left in the state, so their order
 * matters. A FailureEnding breaks out of them to the common assessment, and the result is recorded
 * on either path.
 */
#include "game/play_games.h"

#include "console/fixed_screens.h"
#include "game/data_tables.h"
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

// The fixed values every start sees: credit string, word tables, names, version.
void set_fixed_values(GameState& state) {
  // Appends, so credit_text has to be empty on entry; the reset at the start of play_game sees to
  // that.
  for (int code : credit_codes) state.credit_text += static_cast<char>(code);
  // List entries 0 to 2 go to slots 1 to 3, while the rating words on the next line keep their
  // positions.
  for (int i = 0; i < 3; ++i) state.ordinal_words[i + 1] = ordinal_word_list[i];
  for (int i = 0; i < 3; ++i) state.rating_words[i] = rating_word_list[i];
  state.villain_name = "Dr Vorn";
  // The f suffix keeps the literal in the field's own type; 1.08 as a double is a slightly
  // different number.
  state.game_version = 1.08f;
  state.score = 0;
}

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

void play_game(Game& game) {
  // Comes first because everything set below would otherwise be wiped, or, for the credit, added
  // to the last game's text.
  reset_game_state(game.state);
  game.random.seed(game.console.clock_seconds());
  set_fixed_values(game.state);
  title_picture(game);
  introduction(game);
  game.state.course_count = course_total;
  // Gives entry 0, which stands for no adventurer, a name that can be printed like the others.
  game.state.party[0].name = "no-one";
  generate_party(game);
  load_catalogue(game);
  // The final assessment is inside the try too, so a FailureEnding from there would also lead to
  // the common one. Other exception types go on to the caller, and nothing is recorded.
  try {
    play_adventure(game);
    final_assessment(game);
  } catch (const FailureEnding&) {
    assessment_common(game);
  }
  record_result(game);
}

bool another_go(Game& game) {
  Console& con = game.console;
  con.set_colour(colour::light_magenta);
  con.end_line();
  const std::string reply = con.read_line("MERLIN: Another go Y/N:", true);
  // One exact letter in either case replays; an empty reply or a longer word stops.
  return reply == "Y" || reply == "y";
}

}  // namespace

void play_games(Console& console, Random& random, const std::filesystem::path& high_score_file,
                FileTurns* table_turns) {
  // The console and random source are held by reference and must outlive this object.
  Game game(console, random, high_score_file);
  game.table_turns = table_turns;
  do {
    play_game(game);
    // The answer is stored in the state after the game, as the next reset sets it back to false.
    game.state.replay_requested = another_go(game);
  } while (game.state.replay_requested);
  closing_credits(game);
}

}  // namespace vorn
