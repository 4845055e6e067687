/*
 * Builds a game that starts the same way for each test, with fixed names and abilities, and gives
 * it a folder of its own that lives as long as the rig.
 */
#include "testing/rig.h"

#include <atomic>
#include <string>
#include <unistd.h>

#include "game/fixed_values.h"

namespace vorn::testing {

namespace {

std::filesystem::path fresh_folder() {
  // The process id separates test programs running at once, and the atomic counter separates rigs
  // within one program.
  static std::atomic<int> counter{0};
  auto path = std::filesystem::temp_directory_path() /
              ("vorn-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

}  // namespace

// The game's own start, with fixed names and abilities where the player and the draws
// would give them.
GameRig::GameRig() : folder(fresh_folder()), game(console, draws, folder / "RORUDO.HST") {
  GameState& s = game.state;
  reset_game_state(s);
  set_fixed_values(s);
  s.player_name = "Tester";
  const char* names[] = {"", "Ann", "Bob", "Cy", "Dee", "Ed", "Flo"};
  for (int a = 1; a <= party_size; ++a) s.party[a].name = names[a];
  set_party_values(s);
  for (int a = 1; a <= party_size; ++a) {
    s.party[a].physique = 5;
    s.party[a].intellect = 100;
    s.party[a].stamina = 2;
  }
}

GameRig::~GameRig() {
  // The overload with an error code reports failure without throwing, which would end the program
  // if it left a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void GameRig::grant(int adventurer, std::initializer_list<int> courses) {
  for (int c : courses) game.state.qualifications[c][adventurer] = 1;
}

}  // namespace vorn::testing
