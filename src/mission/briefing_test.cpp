// The briefing: SQUIRE's objective, MERLIN's four tasks and the green hints.
#include "mission/briefing.h"

#include <gtest/gtest.h>

#include "testing/rig.h"
#include "testing/screen_checks.h"

namespace vorn {
namespace {

using namespace testing;

TEST(MissionBriefing, ShowsTasksAndHintsUntilEnter) {
  testing::GameRig rig;
  // Old text on the screen makes the row checks below fail if the briefing does not clear the
  // screen before it prints.
  rig.console.write_line("left over from the approach");
  // No Enter in the script: the briefing stops at its wait, as the player sees it.
  EXPECT_THROW(mission_briefing(rig.game), InputClosed);
  const Screen& s = rig.screen();
  // The first table entry is longer than the 80 columns and wraps inside "into", so the 14 entries
  // take 15 rows. Row 16 stays empty and the prompt stands in row 17.
  const std::string_view rows[] = {
      "SQUIRE: Your second objective is to destroy Dr.Vorn! Now you must venture deep i",
      "nto his castle!",
      "",
      "MERLIN: Four tasks await your brave band:",
      "1) 1 adventurer must rescue the Princess.",
      "2) 2 adventurers must plant a bomb.",
      "3) 2 adventurers must kill Dr.Vorn.",
      "4) The remaining adventurer will merely have to defend this passage.",
      "",
      "1. Dr.Vorn is very powerful",
      "2. The bomb must be placed on a ledge.",
      "   A ladder leads up to the ledge but it is guarded.",
      "3. The princess is in a locked,but unguarded,prison cell.",
      "4. The remaining adventurer must hold off some guards.",
      "",
      "",
      "Press Enter",
  };
  EXPECT_TRUE(rows_are(s, 1, rows));
  EXPECT_TRUE(colours_are(s, 1, paint(rows[0], 'e')));
  EXPECT_TRUE(colours_are(s, 2, paint(rows[1], 'e')));
  // Screen rows count from 1 and the array from 0, hence r - 1. The empty rows 3 and 9 between the
  // colour blocks are not checked for colour.
  for (int r = 4; r <= 8; ++r) EXPECT_TRUE(colours_are(s, r, paint(rows[r - 1], 'd')));
  for (int r = 10; r <= 14; ++r) EXPECT_TRUE(colours_are(s, r, paint(rows[r - 1], 'a')));
  EXPECT_TRUE(colours_are(s, 17, paint("Press Enter", '7')));
}

TEST(MissionBriefing, EnterLeavesAClearScreenInGrey) {
  testing::GameRig rig;
  // Text typed before Enter must be used up by the wait too, which the check for no keys left
  // confirms.
  rig.keys.line("anything");
  mission_briefing(rig.game);
  // Comparing with a fresh Screen covers every cell, so the prompt must be gone as well as the
  // briefing.
  EXPECT_EQ(rig.screen(), Screen{});
  EXPECT_EQ(rig.console.row(), 1);
  EXPECT_EQ(rig.console.column(), 1);
  EXPECT_EQ(rig.console.colour(), Colour::light_grey);
  EXPECT_EQ(rig.keys.keys_left(), 0u);
}

}  // namespace
}  // namespace vorn
