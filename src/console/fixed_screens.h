#pragma once
// The screens that frame every game: title, introduction, instructions, credits.
#include "game/game.h"

namespace vorn {

// The castle, the flashing border and the spaced title.
void title_picture(Game& game);
// The story, the player's and the six adventurers' names, the instructions question.
void introduction(Game& game);
// A cleared screen with the title line between two dash rules; output goes on at row 8.
void title_banner(Game& game);
// HUGH's explanation of the game.
void instructions(Game& game);
// The last screen; the program ends after it.
void closing_credits(Game& game);

}  // namespace vorn
