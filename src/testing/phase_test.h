#pragma once
// A game ready for one step of a phase: a clear screen, and every draw scripted, so that a
// draw the test did not expect fails it.
#include <gtest/gtest.h>

#include <optional>

#include "testing/rig.h"

namespace vorn::testing {

struct PhaseTest : ::testing::Test {
  GameRig rig;
  GameState& state = rig.state();
  const Screen& screen = rig.screen();

  void SetUp() override {
    rig.console.clear_screen();
    rig.draws.set_then(std::nullopt);
  }
};

}  // namespace vorn::testing
