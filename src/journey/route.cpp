/*
 * Takes the party along one of three routes to the castle and scores how well it went.
 * take_journey briefs the player, stores the choice in state.route, counts the holders of each
 * course and then plays three parts. Each part compares a draw with the weighted holders of that
 * route's courses and either passes, which raises state.route_rating, or runs the route's
 * incident. check_party follows each part, because incidents may leave a death for it to settle.
 * Nothing here resets route_rating, so it counts on from its value at entry.
 */
#include "journey/route.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "console/number_format.h"
#include "journey/casualties.h"

namespace vorn {

namespace {

constexpr int route_parts = 3;
constexpr int best_pass_draw = 98;  // a part never passes with certainty

// Each holder of the course adds factor percentage points to the chance of passing a part.
struct Weight {
  int course;
  int factor;
};

// Both outcomes finish the line that take_journey starts with "part of the", so passes and the
// incident's text bring their own leading blank.
struct Route {
  std::array<Weight, 3> weights;  // the holders of these courses ease the way
  std::string_view passes;        // ends the part's line when it passes
  void (*incident)(Game&);        // ends the line when it does not, with its harm
};

// The extra injury makes the hurt cost two stamina, so an adventurer with 2 drops to 0. The kind
// of incident is drawn before the victim.
void gorge_incident(Game& game) {
  Console& con = game.console;
  if (uniform_int(game.random, 2) == 1)
    con.write_line(" gorge they are attacked!!");
  else
    con.write_line(" gorge they hit a booby trap!");
  game.state.extra_injury = 1;
  injure_random(game);
}

// Getting lost harms nobody; it only costs the part's rating point.
void maze_incident(Game& game) { game.console.write_line(" maze they get hopelessly lost!!"); }

// The bog has a chance of 1 in 12. Both draws are made before the branch, so the order is the same
// for either outcome: bog first, then victim.
void marsh_incident(Game& game) {
  Console& con = game.console;
  GameState& state = game.state;
  const bool bog = uniform_int(game.random, 12) == 1;
  int victim = 0;
  // Redraws until it finds somebody alive, so at least one adventurer must be living or the loop
  // would not end.
  do {
    victim = uniform_int(game.random, party_size);
  } while (state.party[victim].dead);
  if (!bog) {
    con.write_text(" marsh ");
    con.write_text(state.party[victim].name);
    con.write_line(" loses their footing!");
    injure(game, victim);
    return;
  }
  // No blank before the bog's first word; its death is told by the party check.
  con.write_text("marsh ");
  con.write_text(state.party[victim].name);
  con.write_line(" falls into a bottomless bog!");
  // An adventurer with 2 drops to -3. The dead flag is not set here, so check_party must run
  // before the next part or the same victim could be drawn again.
  state.party[victim].stamina -= 5;
}

// Routes 1 gorge, 2 maze, 3 marsh.
constexpr std::array<Route, 3> routes{{
    {.weights = {{{super_strength, 9}, {knife, 9}, {invisible, 4}}},
     .passes = " gorge they pass without incident.",
     .incident = gorge_incident},
    {.weights = {{{magic_code, 8}, {lock_pick, 6}, {incantation, 3}}},
     .passes = " maze they quickly find the right way.",
     .incident = maze_incident},
    {.weights = {{{wheel_of_fire, 7}, {floating, 7}, {magic_code, 6}}},
     .passes = " marsh no-one sinks in - phew.",
     .incident = marsh_incident},
}};

void brief_and_choose(Game& game) {
  Console& con = game.console;
  GameState& state = game.state;
  con.set_colour(Colour::light_magenta);
  con.write_line(
      "MERLIN: Here we go - remember who has which spells - Hugh won't tell us again and this "
      "information is fairly vital!");
  con.wait_for_space();

  con.clear_screen();
  con.set_colour(Colour::yellow);
  con.write_line("SQUIRE: You must get to Dr.Vorn's Castle. There are three routes.");
  con.set_colour(Colour::light_magenta);
  con.write_line(
      "MERLIN: You must choose which way your band will find easiest - every adventurer has his "
      "strengths and weaknesses.");
  con.end_line();
  con.set_colour(Colour::dark_grey);
  con.write_line(" 1. Through the perilous Pirate's Gorge - hidden pirates and booby traps await.");
  con.write_line(" 2. Negociate the maze, with its confusing and confounding doors and passages.");
  con.write_line(" 3. Traverse the marshes, avoiding bottomless bogs and water-soaked ground.");
  con.end_line();

  // Single precision decides what counts as whole: 2.99999999 rounds to 3 and is accepted, while
  // 2.999999 is asked again. After the loop the cast to int is exact.
  float reply = 0;
  do {
    reply = single_precision(con.read_number("Which route (1-3):", false));
  } while (reply != 1 && reply != 2 && reply != 3);
  state.route = static_cast<int>(reply);

  con.end_line();
  con.write_line("Your band set off....");
  con.pause();
}

// Counted once as the party sets off; later deaths do not change them.
void count_holders(GameState& state) {
  // Holders are zeroed before counting, so values from an earlier count do not add up. Courses
  // above course_count keep what they had.
  for (int c = 1; c <= state.course_count; ++c) {
    state.catalogue[c].holders = 0;
    for (int a = 1; a <= party_size; ++a)
      if (holds(state, a, c)) ++state.catalogue[c].holders;
  }
}

// Two holders at 9 and one more at 9 make 27, so a draw of 27 passes and 28 does not. With no
// holders the sum is 0 and even a draw of 1 fails.
void travel_part(Game& game, const Route& route) {
  GameState& state = game.state;
  int weighted = 0;
  for (const Weight& weight : route.weights)
    weighted += weight.factor * state.catalogue[weight.course].holders;
  const int k = uniform_int(game.random, 100);
  // Six holders of all three maze courses make 6 * 17 = 102; the cap still lets 99 and 100 fail.
  if (k <= std::min(weighted, best_pass_draw)) {
    game.console.write_line(route.passes);
    ++state.route_rating;
  } else {
    route.incident(game);
  }
}

void rate_journey(Game& game) {
  Console& con = game.console;
  GameState& state = game.state;
  // Three passes count as two. The cap must come before the score and the word lookup, which use
  // 0, 1 or 2 for 0, 2 or 4 points.
  state.route_rating = std::min(state.route_rating, 2);
  state.score += static_cast<float>(2 * state.route_rating);
  con.end_line();
  con.set_colour(Colour::light_magenta);
  con.write_text("MERLIN: A ");
  con.write_text(state.rating_words[static_cast<std::size_t>(state.route_rating)]);
  con.write_line(" performance.");
  con.wait_for_space();
}

}  // namespace

void take_journey(Game& game) {
  Console& con = game.console;
  GameState& state = game.state;
  brief_and_choose(game);
  count_holders(state);
  // The index relies on brief_and_choose accepting only 1, 2 or 3.
  const Route& route = routes[static_cast<std::size_t>(state.route - 1)];
  for (int part = 1; part <= route_parts; ++part) {
    con.write_text("In the ");
    con.write_text(state.ordinal_words[static_cast<std::size_t>(part)]);
    con.write_text(" part of the");
    travel_part(game, route);
    check_party(game);
    con.pause();
  }
  rate_journey(game);
}

}  // namespace vorn
