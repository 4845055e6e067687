#pragma once
// The twenty-day term: the first choice of courses, the days, and later choices.
#include "game/game.h"

namespace vorn {

void first_course_choice(Game& game);
void run_term(Game& game);
void choose_course(Game& game, int adventurer);

}  // namespace vorn
