// One version everywhere: the banners show, in the number format, what --version prints.
#include "game/version.h"

#include <gtest/gtest.h>

#include <string>

#include "console/number_format.h"
#include "game/fixed_values.h"

namespace vorn {
namespace {

TEST(Version, TheBannersShowItAsTheProgramPrintsIt) {
  // A version such as 1.10 would show as 1.1 on the banners: the format must keep it whole.
  EXPECT_EQ(format_number(version_number), " " + std::string(version_text) + " ");
  GameState state;
  set_fixed_values(state);
  EXPECT_EQ(state.game_version, version_number);
}

}  // namespace
}  // namespace vorn
