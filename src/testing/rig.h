#pragma once
// A console on scripted keys, a virtual clock and scripted draws, with a game on it.
#include <filesystem>

#include "console/console.h"
#include "game/game.h"
#include "testing/files.h"
#include "testing/scripted_keyboard.h"
#include "testing/scripted_random.h"
#include "testing/virtual_clock.h"

namespace vorn::testing {

struct Rig {
  VirtualClock clock;
  ScriptedKeyboard keys{clock};
  ScriptedRandom draws;
  NullDisplay display;
  Console console{keys, clock, draws, display};
};

// The party's numbers, as the rig names them.
inline constexpr int ann = 1, bob = 2, cy = 3, dee = 4, ed = 5, flo = 6;

// A rig with a Game whose party has names, ready for a phase to be played on it.
// The high-score file lives in a scratch folder of its own.
struct GameRig : Rig {
  GameRig();
  GameRig(const GameRig&) = delete;
  GameRig& operator=(const GameRig&) = delete;

  const Screen& screen() const { return console.screen(); }
  GameState& state() { return game.state; }
  // Gives adventurer a the listed courses.
  void grant(int adventurer, std::initializer_list<int> courses);

  ScratchFolder scratch{"test"};
  std::filesystem::path folder = scratch.path();
  Game game;
};

}  // namespace vorn::testing
