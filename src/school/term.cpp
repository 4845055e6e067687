/*
 * Runs the school term on the shared GameState. The day loop starts from the current_course that
 * first_course_choice stores for each adventurer. Each day run_term first adds a day to everyone's
 * days_on_course, then goes through the party in order: an exam is held when the count equals the
 * course's length, and choose_course is called when current_course is 0. A choice sets the count
 * back to 0, while training_over stops further choices for that adventurer.
 */
#include "school/term.h"

#include "console/number_format.h"
#include "school/exam.h"

namespace vorn {

namespace {

// The cut-off days in out_of_time and the "out of 20" in announce_exam are written for this
// length, so they must change with it.
inline constexpr int term_days = 20;

// Asks until a reply lies in 1..8 as typed, then takes its nearest whole number.
int read_course_number(Console& con) {
  // The range test comes before rounding: 0.6 and 8.4 are refused although they would round to 1
  // and 8, while 2.5 gives 2 and 7.6 gives 8.
  for (;;) {
    const float reply = single_precision(con.read_number());
    if (reply >= 1 && reply <= course_total) return round_half_even(reply);
  }
}

// The time left cannot hold another course: from day 19, or day 18 once Knife is held.
bool out_of_time(const GameState& state, int a) {
  // Knife takes two days, so taken on day 18 it is examined on day 20; taken on day 19 it would
  // need a day 21.
  return state.day >= 19 || (state.day >= 18 && holds(state, a, knife));
}

// Has to run before hold_exam, while current_course still names the course to be examined.
void announce_exam(Game& game, int a) {
  Console& con = game.console;
  const GameState& state = game.state;
  const Adventurer& adventurer = state.party[a];
  con.clear_screen();
  con.set_colour(Colour::light_blue);
  con.end_line();
  con.write_text("HUGH: Day ");
  con.write_number(state.day);
  con.write_line(" out of 20.");
  con.write_text(adventurer.name);
  con.write_text(" about to take his ");
  con.write_text(state.catalogue[adventurer.current_course].name);
  con.write_line(" exam!");
  con.end_line();
  con.pause();
}

}  // namespace

void first_course_choice(Game& game) {
  Console& con = game.console;
  GameState& state = game.state;
  con.school_banner();
  con.end_line();
  con.set_colour(Colour::brown);
  con.write_line("EXAMINER: Right you lot-choose which course you want to do first.");
  con.end_line();
  con.set_colour(Colour::light_red);
  for (int c = 1; c <= course_total; ++c) {
    con.write_text("Course ");
    con.write_number(c);
    con.write_text("- ");
    con.write_line(state.catalogue[c].name);
  }
  con.end_line();
  con.set_colour(Colour::light_grey);
  // Nobody holds anything yet, so every course in range is taken.
  for (int a = 1; a <= party_size; ++a) {
    con.write_text(state.party[a].name);
    con.write_line(" ready to go. Which course?");
    state.party[a].current_course = read_course_number(con);
  }
}

void run_term(Game& game) {
  GameState& state = game.state;
  for (state.day = 1; state.day <= term_days; ++state.day) {
    // Counting comes before the day's choices, so a course taken today gets its first day
    // tomorrow.
    for (int a = 1; a <= party_size; ++a) ++state.party[a].days_on_course;
    for (int a = 1; a <= party_size; ++a) {
      const Adventurer& adventurer = state.party[a];
      if (adventurer.current_course != 0 &&
          adventurer.days_on_course == state.catalogue[adventurer.current_course].days) {
        announce_exam(game, a);
        hold_exam(game, a);
      }
      // The reference sees what hold_exam left behind, so a finished exam leads to a new choice on
      // the same day.
      if (adventurer.current_course == 0) choose_course(game, a);
    }
  }
}

void choose_course(Game& game, int a) {
  Console& con = game.console;
  GameState& state = game.state;
  Adventurer& adventurer = state.party[a];
  if (!adventurer.training_over && out_of_time(state, a)) {
    con.set_colour(Colour::light_blue);
    con.end_line();
    con.write_text("HUGH: There is no more time for ");
    con.write_text(adventurer.name);
    con.write_line(" to train.");
    con.wait_for_enter();
    adventurer.training_over = true;
  }
  if (adventurer.training_over) return;

  con.set_colour(Colour::light_blue);
  con.end_line();
  con.write_text("HUGH: What course should ");
  con.write_text(adventurer.name);
  con.write_line(" study?");
  for (int c = 1; c <= course_total; ++c) {
    // Colour shows a held course; the meaning says it where no colour is shown.
    const bool held = holds(state, a, c);
    con.set_colour(held ? Colour::red : Colour::light_red);
    con.set_meaning(held ? Meaning::held : Meaning::none);
    con.write_number(c);
    con.write_text(". ");
    con.write_line(state.catalogue[c].name);
  }
  // Without this reset a held course 8 would pass its meaning on to the replies below the list.
  con.set_meaning(Meaning::none);
  con.set_colour(Colour::light_grey);
  for (;;) {
    const int course = read_course_number(con);
    if (!holds(state, a, course)) {
      adventurer.current_course = course;
      adventurer.days_on_course = 0;
      return;
    }
    con.write_text(adventurer.name);
    con.write_line(": I can already do THAT.");
  }
}

}  // namespace vorn
