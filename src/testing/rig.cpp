#include "testing/rig.h"

#include <atomic>
#include <string>
#include <unistd.h>

namespace vorn::testing {

namespace {

std::filesystem::path fresh_folder() {
  static std::atomic<int> counter{0};
  auto path = std::filesystem::temp_directory_path() /
              ("vorn-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

}  // namespace

GameRig::GameRig() : folder(fresh_folder()), game(console, draws, folder / "RORUDO.HST") {
  GameState& s = game.state;
  s.course_count = course_total;
  s.game_version = 1.08f;
  s.villain_name = "Dr Vorn";
  s.credit_text = "a magic tale";
  s.ordinal_words = {"", "1st", "2nd", "3rd"};
  s.rating_words = {"shocking", "reasonable", "good"};
  s.player_name = "Tester";
  s.party[0].name = "no-one";
  const char* names[] = {"", "Ann", "Bob", "Cy", "Dee", "Ed", "Flo"};
  for (int a = 1; a <= party_size; ++a) {
    s.party[a].name = names[a];
    s.party[a].physique = 5;
    s.party[a].intellect = 100;
    s.party[a].stamina = 2;
  }
}

GameRig::~GameRig() {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void GameRig::grant(int adventurer, std::initializer_list<int> courses) {
  for (int c : courses) game.state.qualifications[c][adventurer] = 1;
}

}  // namespace vorn::testing
