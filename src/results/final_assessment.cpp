/*
 * Scores a finished game and prints the result. The successful ending waits for the space bar,
 * shows the title, adds one point and makes its remarks, then hands over to the common part, which
 * adds the survivors' bonus and turns the score into a percentage and a grade. Both parts add to
 * the score kept in the game state, so a second call would count the bonuses again.
 */
#include "results/final_assessment.h"

#include <array>
#include <limits>
#include <string_view>

#include "console/fixed_screens.h"
#include "console/number_format.h"

namespace vorn {

namespace {

struct Grade {
  int lowest_index;  // the smallest grade index that earns it
  std::string_view text;
};

// Best first: the first row the grade index reaches applies.
inline constexpr std::array<Grade, 7> grades{{
    {.lowest_index = 50, .text = "A* - Perfect!"},
    {.lowest_index = 47, .text = "A - Excellent!"},
    {.lowest_index = 40, .text = "B"},
    {.lowest_index = 33, .text = "C"},
    {.lowest_index = 25, .text = "D"},
    {.lowest_index = 16, .text = "E"},
    {.lowest_index = std::numeric_limits<int>::min(), .text = "F - Awful!!!"},
}};

std::string_view grade_text(int grade_index) {
  for (const Grade& grade : grades)
    if (grade_index >= grade.lowest_index) return grade.text;
  // The last row's minimum admits any int, so the loop has returned before this.
  return grades.back().text;
}

}  // namespace

void final_assessment(Game& game) {
  Console& con = game.console;
  GameState& state = game.state;
  con.end_line();
  con.wait_for_space();
  title_banner(con, {.version = state.game_version, .credit_text = state.credit_text});
  con.set_colour(Colour::light_magenta);
  con.write_line("MERLIN: Well done!!!!!");
  state.score += 1;
  if (state.score > 31) con.write_line("You did that superbly!!");
  if (state.villain_energy > 0) con.write_line("You didn't kill Dr.Vorn though!!!!");
  con.end_line();
  con.set_colour(Colour::light_blue);
  con.write_line("HUGH: Well,this calls for a celebration but first-how well did you do?");
  assessment_common(game);
}

void assessment_common(Game& game) {
  Console& con = game.console;
  GameState& state = game.state;
  // Party members start at index 1.
  for (int a = 1; a <= party_size; ++a)
    if (!state.party[a].dead) state.score += 0.5f;

  // No colour is set here; the lines keep the one the ending left.
  con.write_text("Your score is ");
  con.write_number(state.score);
  con.write_line(" out of 72");
  // Divided by 72 before the hundredfold, so the exact halves (9, 27, 45, 63) stay exact.
  const int percentage = round_half_even(static_cast<double>(state.score) / 72.0 * 100.0);
  // Halves go to even again: 93 gives 46.5, so 46 and a B, while 94 gives 47 and an A.
  const int grade_index = round_half_even(percentage / 2.0);
  con.write_text("which is ");
  con.write_number(percentage);
  con.write_line("%");
  con.write_text("That amounts to a grade ");
  con.set_colour(Colour::yellow);
  con.write_line(grade_text(grade_index));
  con.end_line();
}

}  // namespace vorn
