/*
 * Plays the planting of the bomb by the two adventurers whom the task assignment stored in the
 * game state. Their courses are pooled into team_courses, the pool is matched against an ordered
 * table of solutions, and the row found supplies the message, the bonus and whether both are hurt.
 * Both planters must be set beforehand, since their numbers index the party directly.
 */
#include "mission/bomb.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "journey/casualties.h"

namespace vorn {

namespace {

struct BombSolution {
  std::array<int, 2> all_of;  // 0 fills an unused place
  std::array<int, 2> any_of;  // none listed: no such condition
  int none_of;                // 0: no such condition
  std::string_view message;
  float bonus;
  bool hurts;  // both planters are injured on the way up
};

// Tried in order; the first the team's pooled courses allow is used.
constexpr std::array<BombSolution, 4> bomb_solutions{{
    {.all_of = {invisible, floating}, .any_of = {}, .none_of = 0,
     .message = "They become INVISIBLE and FLOAT up to plant it! Great!", .bonus = 5,
     .hurts = false},
    {.all_of = {magic_code, floating}, .any_of = {}, .none_of = 0,
     .message = "They use MAGIC CODE to distract the guards and FLOAT up to plant it.",
     .bonus = 4, .hurts = false},
    {.all_of = {invisible, incantation}, .any_of = {}, .none_of = 0,
     .message = "They become INVISIBLE and use INCANTATION to plant it!", .bonus = 3,
     .hurts = false},
    {.all_of = {}, .any_of = {super_strength, knife}, .none_of = invisible,
     .message = "They fight their way up to plant the bomb.", .bonus = 2, .hurts = true},
}};

// Used when no row fits: no bonus, and both planters are still hurt.
constexpr BombSolution no_solution{.all_of = {}, .any_of = {}, .none_of = 0,
                                   .message = "They couldn't plant it!", .bonus = 0,
                                   .hurts = true};

// The three conditions must hold together. Knife alone passes the fighting row, but knife with
// invisible fails it through none_of.
bool allows(const std::array<bool, course_total + 1>& team, const BombSolution& s) {
  const bool all = std::all_of(s.all_of.begin(), s.all_of.end(),
                               [&](int c) { return c == 0 || team[c]; });
  // An empty any_of must count as met; otherwise the first three rows could not match.
  const bool listed = std::any_of(s.any_of.begin(), s.any_of.end(), [](int c) { return c; });
  const bool any = !listed || std::any_of(s.any_of.begin(), s.any_of.end(),
                                          [&](int c) { return c != 0 && team[c]; });
  return all && any && (s.none_of == 0 || !team[s.none_of]);
}

// The result refers to a constant at namespace scope, so the caller may keep the reference.
const BombSolution& solution_for(const std::array<bool, course_total + 1>& team) {
  for (const BombSolution& s : bomb_solutions)
    if (allows(team, s)) return s;
  return no_solution;
}

}  // namespace

void plant_bomb(Game& game) {
  Console& con = game.console;
  GameState& state = game.state;
  const int first = state.bomb_planter_1;
  const int second = state.bomb_planter_2;

  con.clear_screen();
  con.set_colour(Colour::dark_grey);
  con.write_line("Now to plant that bomb!!!");
  con.set_colour(Colour::light_red);
  con.end_line();
  con.write_text(state.party[first].name);
  con.write_text(" and ");
  con.write_text(state.party[second].name);
  con.write_line(" will do their best..");
  con.pause();
  con.end_line();

  // The planters pool what they know.
  state.team_courses = {};
  for (int c = 1; c <= course_total; ++c)
    state.team_courses[c] = holds(state, first, c) || holds(state, second, c);

  const BombSolution& solution = solution_for(state.team_courses);
  con.write_line(solution.message);
  state.score += solution.bonus;
  // Both injuries come before the party check, so that it sees the two results together. If nobody
  // is left, the check ends the game by an exception and the closing key press is not asked for.
  if (solution.hurts) {
    injure(game, first);
    injure(game, second);
  }
  con.end_line();
  check_party(game);
  con.end_line();
  con.wait_for_space();
}

}  // namespace vorn
