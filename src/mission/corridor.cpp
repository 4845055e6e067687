/*
 * Plays the corridor phase: one fighting course held by the defender keeps the guards out and
 * scores 2, otherwise two injuries are dealt. Defender 0 means that nobody was chosen, so both
 * injuries then fall at random. The party check comes after the injuries, and the game can end by
 * an exception before the closing wait.
 */
#include "mission/corridor.h"

#include <array>

#include "journey/casualties.h"

namespace vorn {

namespace {

// Any one of these holds off the guards.
constexpr std::array<int, 4> fighting_courses{super_strength, knife, wheel_of_fire, incantation};

}  // namespace

void defend_corridor(Game& game) {
  Console& con = game.console;
  GameState& state = game.state;
  const int defender = state.corridor_defender;

  con.clear_screen();
  con.set_colour(Colour::dark_grey);
  con.write_text("Finally ");
  con.write_text(state.party[defender].name);
  con.write_line(" tries to defend the corridor.");
  con.set_colour(Colour::light_red);
  con.pause();
  con.end_line();

  // Emptied first, so courses left by an earlier team cannot hold the corridor; for defender 0 all
  // entries stay false.
  state.team_courses = {};
  if (defender != 0)
    for (int c = 1; c <= course_total; ++c) state.team_courses[c] = holds(state, defender, c);
  con.end_line();

  bool held = false;
  for (int c : fighting_courses) held = held || state.team_courses[c];
  if (held) {
    con.write_line("He successfully holds off the guards.");
    state.score += 2;
  } else if (defender != 0) {
    con.write_line("He can't! Dr Vorn's guards storm the corridor! Doh.");
    injure(game, defender);
    injure_random(game);
  } else {
    con.write_line("Dr Vorn's guards storm the corridor! Doh.");
    injure_random(game);
    injure_random(game);
  }
  con.end_line();
  check_party(game);
  con.wait_for_space();
}

}  // namespace vorn
