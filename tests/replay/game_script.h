#pragma once
// A recorded game as a small text file: the clock it starts at, where its draws come
// from, what it is meant to show and the keys typed at each wait.
#include <string>
#include <string_view>
#include <vector>

#include "console/clock.h"
#include "console/key.h"

namespace vorn::replay {

struct GameScript {
  std::vector<std::string> notes;  // the header's comment lines, without the "# "
  double clock = 12 * 3600.0;      // seconds since midnight when the program starts
  Date date{2026, 12, 22};
  std::vector<double> draws;       // taken first; then the generator as the game seeds it
  std::string high_scores;         // a file of games/ copied in as RORUDO.HST; "" for none
  std::vector<std::string> expected;             // how each game ends, in order
  std::vector<std::vector<Key>> answers;          // the keys typed at each wait
  std::vector<std::string> prompts;               // what each answer was typed at
};

// Throws std::runtime_error naming the line of the first fault.
GameScript parse_script(std::string_view text);
std::string write_script(const GameScript& script);

// One line of the keys section: literal characters and escapes such as <space>, <esc>,
// <up>; a line holding any literal character (or nothing) is followed by Enter.
std::vector<Key> parse_keys(std::string_view line);
std::string write_keys(const std::vector<Key>& keys);

}  // namespace vorn::replay
