#pragma once
// The two endings of a game and the assessment they share.
#include "game/game.h"

namespace vorn {

// Thrown by failure_ending once its line is written; play_games catches it and goes on
// with the common part of the assessment, so nothing that was in progress resumes.
struct FailureEnding {};

// The successful ending, after the escape run's eighth encounter.
void final_assessment(Game& game);

// The failed ending: MERLIN's line, then it abandons whatever is in progress.
[[noreturn]] void failure_ending(Game& game);

// Survivors' bonus, the score out of 72, the percentage and the grade.
void assessment_common(Game& game);

}  // namespace vorn
