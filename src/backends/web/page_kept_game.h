#pragma once
// The record of the game in progress as the tab keeps it (page/kept_game.js): it outlasts a
// reload, or the browser dropping the tab and bringing it back, and goes with the tab.
#include <string>
#include <string_view>

namespace vorn::web {

// What the tab keeps of the game in progress; empty when nothing.
std::string kept_record();
// Keeps what was added to the record after the rest; false once the browser keeps no more,
// when the page says so and keeps nothing of the game.
bool keep_record(std::string_view added);
// The game is over: nothing of it is taken up again.
void forget_record();
// The record cannot be taken up by this build: the page says why, forgets it, and a new
// game starts.
void cannot_take_up(const std::string& why);

}  // namespace vorn::web
