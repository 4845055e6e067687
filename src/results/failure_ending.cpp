/*
 * Prints the failed ending's line in light magenta, which stays set for the assessment after the
 * throw.
 */
#include "results/final_assessment.h"

namespace vorn {

void failure_ending(Game& game) {
  Console& con = game.console;
  con.end_line();
  con.set_colour(Colour::light_magenta);
  con.write_line(
      "MERLIN: Oh dear.It seems to me as if you failed.That is not good news for anyone!");
  throw FailureEnding{};
}

}  // namespace vorn
