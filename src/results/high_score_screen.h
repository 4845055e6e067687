#pragma once
// The "High Scores" screen.
#include "console/console.h"
#include "results/high_score_table.h"

namespace vorn {

// The heading on row 1, then entry k on row 2 + k: its name from column 1 and its score
// text from column 32, which overwrites the end of a longer name.
void show_high_scores(Console& con, const HighScoreTable& table);

}  // namespace vorn
