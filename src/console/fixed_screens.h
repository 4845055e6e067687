#pragma once
// The screens that frame every game: title, introduction, instructions, credits. Each is
// given the values it shows; none of them sees the game's state.
#include <array>
#include <string>
#include <string_view>

#include "console/console.h"

namespace vorn {

// The title line of every banner: the game's version and its credit.
struct BannerLine {
  float version = 0;
  std::string_view credit_text;
};

// The names typed in the introduction.
struct TypedNames {
  std::string player;
  std::array<std::string, 6> adventurers;  // adventurers 1 to 6
};

// The castle, the flashing border and the spaced title.
void title_picture(Console& con);
// The story, the player's and the six adventurers' names, the instructions question.
TypedNames introduction(Console& con, const BannerLine& banner);
// A cleared screen with the title line between two dash rules; output goes on at row 8.
void title_banner(Console& con, const BannerLine& banner);
// HUGH's explanation of the game.
void instructions(Console& con, const BannerLine& banner);
// The last screen, with the game's name; the program ends after it.
void closing_credits(Console& con, std::string_view villain_name, const BannerLine& banner);

}  // namespace vorn
