// Draws held in single precision stay in [0, 1), as the rules' draws are.
#include "console/random_source.h"

#include <gtest/gtest.h>

#include <cmath>

#include "testing/scripted_random.h"

namespace vorn {
namespace {

TEST(UniformSingle, DrawsThatWouldRoundToOneGiveTheLargestValueBelowIt) {
  const float below_one = std::nextafter(1.0f, 0.0f);
  struct Case {
    double drawn;
    float held;
  };
  const Case cases[] = {
      {0.0, 0.0f},
      {0.5, 0.5f},
      {0x1.fffffep-1, below_one},         // 1 - 2^-24, itself a single
      {1 - 0x1.0p-25, below_one},         // halfway: would round to 1
      {1 - 0x1.0p-26, below_one},
      {std::nextafter(1.0, 0.0), below_one},  // the largest double draw
  };
  for (const Case& c : cases) {
    testing::ScriptedRandom random({c.drawn}, std::nullopt);
    EXPECT_EQ(uniform_single(random), c.held) << c.drawn;
  }
}

}  // namespace
}  // namespace vorn
