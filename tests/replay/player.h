#pragma once
// Players for finding recorded games: they answer from the screen, as the player would,
// with habits drawn from a number so that a search can try many of them.
#include <string>

#include "console/console.h"
#include "testing/answering_keyboard.h"

namespace vorn::replay {

enum class Style {
  careless,  // any course, any route, anyone listed
  reckless,  // reads the graduation list and sends whoever gets the party hurt
  wise,      // reads the graduation list and sends whoever does best
};

testing::AnsweringKeyboard::Answer make_player(const Console& console, Style style,
                                               int habits, int replays);

}  // namespace vorn::replay
