// The rescue: the first rescue course the rescuer holds decides, Wheel of Fire hurts.
#include "mission/rescue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key.h"
#include "testing/phase_test.h"
#include "testing/screen_checks.h"

namespace vorn {
namespace {

using namespace testing;

// Cy is the rescuer and the score starts at 10, so the bonus can be read off the final score.
struct Rescue : PhaseTest {
  void SetUp() override {
    PhaseTest::SetUp();  // the rescue draws nothing
    state.princess_rescuer = cy;
    state.score = 10;
  }

  void rescue(const std::vector<int>& courses) {
    for (int c : courses) rig.grant(cy, {c});
    // The x must be passed over by the closing wait, and the Space after it must end the wait; the
    // check for no keys left covers both.
    rig.keys.type("x").press(key::space);
    rescue_princess(rig.game);
    EXPECT_EQ(rig.keys.keys_left(), 0u);
  }
};

// The score is the total after the rescue and not the bonus: 15 stands for the starting 10 plus 5
// for the picked lock.
struct RescueCase {
  std::vector<int> courses;
  std::string message;  // row 5, the first message row
  float score;
  bool freed;
  int stamina;
};

TEST_F(Rescue, TheFirstCourseHeldInTheRescueOrderDecides) {
  const std::string fails = "Cy was unable to rescue the princess.";
  // The first three cases grant their courses in an order other than the table's, so a rescue that
  // followed the order of granting would fail.
  const RescueCase cases[] = {
      {{wheel_of_fire, lock_pick, super_strength}, "He LOCK PICKs her cell door!", 15, true, 2},
      {{incantation, super_strength, wheel_of_fire},
       "He knocks down her door with SUPER STRENGTH", 12, true, 2},
      {{wheel_of_fire, incantation},
       "After several minutes the INCANTATION manages to get her out.She is soaked by it", 11,
       true, 2},
      {{wheel_of_fire, magic_code}, "The WHEEL OF FIRE burns the door, the room and the pricess "
                                    "to tiny pieces. Oops!", 10, false, 0},
      {{magic_code, invisible, floating, knife}, fails, 10, false, 2},
      {{}, fails, 10, false, 2},
  };
  for (const RescueCase& c : cases) {
    SCOPED_TRACE(c.message);
    // State carries over from case to case, so courses, score, the freed flag and stamina all go
    // back to their starting values. Otherwise the injury of the Wheel of Fire case would show in
    // the cases after it.
    state.qualifications = {};
    state.score = 10;
    state.princess_freed = false;
    state.party[cy].stamina = 2;
    rescue(c.courses);
    // The incantation message is longer than one row, so its case expects just the part that fits
    // in the 80 columns of row 5.
    EXPECT_TRUE(row_is(screen, 5, c.message)) << testing::dump(screen);
    EXPECT_EQ(state.score, c.score);
    EXPECT_EQ(state.princess_freed, c.freed);
    // A bad injury costs 2 stamina: the Wheel of Fire takes Cy from 2 to 0, and he is still alive.
    EXPECT_EQ(state.party[cy].stamina, c.stamina);
  }
}

TEST_F(Rescue, ASuccessIsToldInLightRedAfterThePause) {
  const double start = rig.clock.elapsed_total();
  rescue({super_strength});
  EXPECT_TRUE(row_is(screen, 1, "First, the Princess must be rescued."));
  EXPECT_TRUE(colours_are(screen, 1, paint("First, the Princess must be rescued.", '8')));
  EXPECT_TRUE(row_is(screen, 2, ""));
  EXPECT_TRUE(row_is(screen, 3, "Cy tries to do it!!"));
  EXPECT_TRUE(colours_are(screen, 3, paint("Cy tries to do it!!", 'c')));
  EXPECT_TRUE(row_is(screen, 4, ""));
  EXPECT_TRUE(colours_are(screen, 5, paint("He knocks down her door with SUPER STRENGTH", 'c')));
  EXPECT_TRUE(row_is(screen, 6, ""));
  EXPECT_TRUE(row_is(screen, 7, ""));
  EXPECT_TRUE(row_is(screen, 8, "Press [SPACE]"));
  // The only pause comes before the outcome is told and lasts 2 seconds.
  EXPECT_NEAR(rig.clock.elapsed_total() - start, 2.0, 1e-9);
}

TEST_F(Rescue, TheWheelOfFireCanKillTheRescuerAndTheFailureLineFollowsInGrey) {
  // Losing 2 from a stamina of 1 leaves -1, which is below zero and therefore death.
  state.party[cy].stamina = 1;
  rescue({wheel_of_fire});
  const std::string burns =
      "The WHEEL OF FIRE burns the door, the room and the pricess to tiny pieces. Oops!";
  EXPECT_TRUE(row_is(screen, 5, burns));
  EXPECT_TRUE(colours_are(screen, 5, paint(burns, 'c')));
  // The message fills the row to column 80, so its line end leaves an empty row.
  EXPECT_TRUE(row_is(screen, 6, ""));
  EXPECT_TRUE(row_is(screen, 7, "Cy badly injured!"));
  EXPECT_TRUE(colours_are(screen, 7, paint("Cy badly injured!", '4')));
  EXPECT_TRUE(row_is(screen, 8, "Cy is dead!"));
  EXPECT_TRUE(colours_are(screen, 8, paint("Cy is dead!", '4')));
  EXPECT_TRUE(row_is(screen, 9, "Cy was unable to rescue the princess."));
  // The rescue sets no colour for this line, so it appears in the one left behind by the injury.
  // Without an injury it keeps the light red set before the rescuer's name, as the next test
  // shows.
  EXPECT_TRUE(colours_are(screen, 9, paint("Cy was unable to rescue the princess.", '8')));
  EXPECT_TRUE(row_is(screen, 12, "Press [SPACE]"));
  EXPECT_TRUE(state.party[cy].dead);
  EXPECT_EQ(state.party[cy].stamina, -1);
  EXPECT_FALSE(state.princess_freed);
}

TEST_F(Rescue, WithoutARescueCourseOnlyTheFailureLineShowsInLightRed) {
  // The knife is no rescue course, so no way is found: the failure line moves up to row 5 and
  // there is no message or injury before it.
  rescue({knife});
  EXPECT_TRUE(row_is(screen, 5, "Cy was unable to rescue the princess."));
  EXPECT_TRUE(colours_are(screen, 5, paint("Cy was unable to rescue the princess.", 'c')));
  EXPECT_TRUE(row_is(screen, 8, "Press [SPACE]"));
}

TEST_F(Rescue, ADeadRescuerStillPicksTheLock) {
  // The rescue depends on the courses held and not on the dead flag, so the lock pick still earns
  // its 5 and stamina stays at -1.
  state.party[cy].dead = true;
  state.party[cy].stamina = -1;
  rescue({lock_pick});
  EXPECT_EQ(state.score, 15);
  EXPECT_TRUE(state.princess_freed);
  EXPECT_EQ(state.party[cy].stamina, -1);
}

}  // namespace
}  // namespace vorn
