#include "school/graduation.h"

#include <array>

namespace vorn {

namespace {

struct BonusStep {
  int more_than;  // the party's qualifications must exceed this
  int points;
};

// Tested in this order, each step on its own.
inline constexpr std::array<BonusStep, 5> bonus_steps{{
    {.more_than = 18, .points = 3},
    {.more_than = 15, .points = 1},
    {.more_than = 13, .points = 2},
    {.more_than = 11, .points = 1},
    {.more_than = 8, .points = 3},
}};

int qualification_bonus(int count) {
  int bonus = 0;
  for (const BonusStep& step : bonus_steps)
    if (count > step.more_than) bonus += step.points;
  return bonus;
}

}  // namespace

void show_graduation(Game& game) {
  Console& con = game.console;
  GameState& state = game.state;
  con.school_banner();
  con.set_colour(Colour::light_blue);
  con.write_line(
      "HUGH: That is the end of term, so here are the graduation results. I won't be seeing "
      "you again for a while so goodbye and good luck!!");
  con.end_line();

  int count = 0;
  for (int a = 1; a <= party_size; ++a) {
    con.set_colour(Colour::light_red);
    con.write_text(state.party[a].name);
    con.write_text("- ");
    con.set_colour(Colour::yellow);
    for (int c = 1; c <= course_total; ++c) {
      if (!holds(state, a, c)) continue;
      con.write_text(state.catalogue[c].name);
      con.write_text(",");
      ++count;
    }
    con.end_line();
  }
  // The bonus is never announced; it shows only in the final score.
  state.score += static_cast<float>(qualification_bonus(count));

  con.end_line();
  con.pause();
}

}  // namespace vorn
