#pragma once
#include "game/game.h"

namespace vorn {

// Examines the adventurer in his current course; leaves him without a course.
void hold_exam(Game& game, int adventurer);

}  // namespace vorn
