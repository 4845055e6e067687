#pragma once
// One run of the program on a random key stream: play_games from the title picture to
// the closing credits, with a "y" to the replay question now and then. The seed decides
// everything: the keys, the clock reading the game seeds its draws from, and the date.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "random_keyboard.h"

namespace vorn::random_input {

struct RunReport {
  std::uint64_t seed = 0;
  bool finished = false;  // play_games returned
  int games = 0;
  std::size_t keys = 0;
  std::size_t most_keys_in_a_game = 0;
  std::vector<std::string> problems;  // empty for a sound run
  // For the failure report.
  std::string screen;
  std::string recent_keys;
  std::string last_prompt;
};

// Plays the run with RORUDO.HST in `folder`, which must be empty, and checks the result.
RunReport play_random_run(std::uint64_t seed, const std::filesystem::path& folder,
                          const KeyboardLimits& limits);

// The whole report, for a failing run.
std::string describe(const RunReport& report);

}  // namespace vorn::random_input
