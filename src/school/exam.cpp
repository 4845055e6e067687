/*
 * Tests a party member's intellect and physique, each raised by a random bonus, against the marks
 * of the course he is taking. Both tests write to one shared flag, and the course is entered in
 * the qualifications only if neither has set it. Pass or fail, the member ends without a current
 * course.
 */
#include "school/exam.h"

namespace vorn {

void hold_exam(Game& game, int a) {
  Console& con = game.console;
  GameState& state = game.state;
  Adventurer& adventurer = state.party[a];
  const int c = adventurer.current_course;
  const Course& course = state.catalogue[c];

  con.set_colour(Colour::brown);
  con.write_line("EXAMINER: Start!!");
  con.pause();
  // Both bonuses are drawn before either test, the physical one first.
  const int physical_bonus = uniform_int(game.random, 2) - 1;       // 0 or 1
  const int intelligence_bonus = uniform_int(game.random, 13) - 1;  // 0..12
  bool failed = false;

  const int performance = adventurer.intellect + intelligence_bonus;
  if (performance >= course.intellect_required) {
    con.write_line("Pass at intelligence");
  } else {
    con.write_line("Failed at intelligence!!");
    con.write_number(course.intellect_required);
    con.write_text(" was required. ");
    con.write_number(performance);
    con.write_line(" was his performance.");
    con.end_line();
    failed = true;
  }

  // Made even after a failed intelligence test, so both verdicts are always shown.
  const int strength = adventurer.physique + physical_bonus;
  if (strength >= course.physique_required) {
    con.write_line("Pass at physcial");
  } else {
    con.write_line("Failed at Physical! ");
    con.write_text("Peformance:");
    // Shown as ten times the sum, bonus included: physique 4 with bonus 1 prints 50.
    con.write_number(10 * strength);
    con.write_line("%");
    con.write_text("Required :");
    con.write_number(10 * course.physique_required);
    con.write_line("%");
    con.end_line();
    failed = true;
  }

  // Cleared before the early return so that a failure gives up the course too; c and course still
  // refer to the one just sat.
  adventurer.current_course = 0;
  if (failed) return;
  con.end_line();
  con.set_colour(Colour::light_blue);
  con.write_text("HUGH: I award you with ");
  con.write_text(course.name);
  con.write_line(". Now pick another course.");
  state.qualifications[c][a] = 1;
}

}  // namespace vorn
