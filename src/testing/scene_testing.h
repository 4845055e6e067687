#pragma once
// For the scene tests: one try at a scene by Ann, with its courses, draws and lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testing/journey_testing.h"
#include "journey/scene_catalogue.h"
#include "journey/scene_protocol.h"
#include "testing/rig.h"
#include "testing/screen_checks.h"

namespace vorn::testing {

// One check of a scene: Ann holds just the courses that reach it and makes the try.
struct CheckCase {
  SceneId scene;
  bool princess = false;               // freed in the castle
  std::vector<int> courses{};          // Ann's
  std::vector<double> draws{};         // every draw of the try, in order
  std::vector<std::string> said{};     // the lines after Ann's choice
  float score = 0;                     // the scene's own change
  std::vector<std::pair<int, int>> stamina{};  // adventurer and stamina after; the rest keep 2
  bool solved = true;                  // else "not able" and "Try someone else." follow
};

// The scene text as its row shows it: a prisoner's name comes first.
inline std::string scene_text(const GameState& state, const Scene& scene) {
  std::string text(scene.text);
  if (scene.traps) text.insert(0, state.party[state.trapped].name);
  return text;
}

inline std::string describe(const CheckCase& c) {
  std::string text = "scene " + std::to_string(static_cast<int>(c.scene)) + ", courses";
  for (int course : c.courses) text += " " + std::to_string(course);
  if (c.princess) text += ", the Princess";
  return text;
}

// Every adventurer's stamina after a case: as listed for those it names, else still 2.
inline void expect_staminas(const GameState& state,
                            const std::vector<std::pair<int, int>>& changed) {
  for (int a = 1; a <= party_size; ++a) {
    int stamina = 2;
    for (const auto& [who, left] : changed)
      if (who == a) stamina = left;
    EXPECT_EQ(state.party[a].stamina, stamina) << state.party[a].name;
  }
}

inline void expect_first_try(const CheckCase& c) {
  SCOPED_TRACE(describe(c));
  GameRig rig;
  GameState& state = rig.state();
  for (int course : c.courses) state.qualifications[course][ann] = 1;
  state.princess_freed = c.princess;
  state.score = 10;
  for (double draw : c.draws) rig.draws.add(draw);
  rig.draws.set_then(std::nullopt);  // a draw the case does not expect fails the test
  rig.console.clear_screen();
  rig.console.set_colour(Colour::dark_grey);
  rig.keys.line("1");

  bool asked_again = false;
  try {
    play_scene(rig.game, scene(c.scene));
  } catch (const InputClosed&) {
    asked_again = true;  // the second try waits for a choice the script does not hold
  }

  // From Ann's choice to the cursor: her lines, and on a miss the second try's start.
  std::vector<std::string> lines = c.said;
  if (!c.solved) {
    lines.push_back("Ann is not able to do anything.");
    lines.push_back("Try someone else.");
    lines.emplace_back();
    lines.push_back(scene_text(state, scene(c.scene)));
    for (const std::string& entry : listed(state)) lines.push_back(entry);
  }
  std::vector<std::string> expected = rows_of(lines);
  expected.insert(expected.begin(), "? 1");
  if (!c.solved) expected.push_back("?");  // waiting for the second choice
  const int cursor_rows = c.solved ? 0 : 1;
  EXPECT_EQ(last_rows(rig.console, static_cast<int>(expected.size()) - cursor_rows, cursor_rows),
            expected)
      << dump(rig.screen());
  EXPECT_EQ(asked_again, !c.solved);
  if (c.solved) {
    EXPECT_EQ(rig.console.column(), 1);
  }
  EXPECT_FLOAT_EQ(state.score, 10 + c.score);
  EXPECT_EQ(state.attempt_state, c.solved ? 0 : 1);
  EXPECT_EQ(state.failed_obstacles, 0);
  expect_staminas(state, c.stamina);
  EXPECT_EQ(rig.draws.draws_left(), 0u);
}

}  // namespace vorn::testing
