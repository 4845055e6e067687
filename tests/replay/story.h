#pragma once
// What a recorded game showed, row by row, and how each of its games ended: the facts a
// scenario claims, read back from the screens at its waits.
#include <string>
#include <vector>

#include "replay/transcript.h"

namespace vorn::replay {

// The rows the game wrote, in order, trailing blanks dropped: at each moment the rows
// from the previous prompt's row (now with the reply) down to the cursor.
std::vector<std::string> story_of(const std::vector<Moment>& moments);

// One line per game: "success", or "failure: " and the cause with the phase, such as
// "failure: fifth failed obstacle (escape run), 3 left alive".
std::vector<std::string> endings_of(const std::vector<std::string>& story);

}  // namespace vorn::replay
