#pragma once
// What a cell of the screen says in the lines: its character, or the words of what the
// text means where only its colour would tell it.
#include <string>

#include "console/frame.h"

namespace vorn::lines {

// The cell's character with its marks, nothing for the right half of a wide one, and '?'
// for a control character, which only a file can have put there (a name in the table) and
// which never goes out as a command to the terminal. A dash rule is its words at its start
// and nothing for the rest of it; a held course has its words after its last character.
std::string cell_reading(const Frame& frame, int row, int column);

}  // namespace vorn::lines
