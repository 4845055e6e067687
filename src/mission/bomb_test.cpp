// The bomb: the planters pool their courses and the first solution they allow is used.
#include "mission/bomb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"
#include "results/final_assessment.h"
#include "testing/phase_test.h"
#include "testing/screen_checks.h"

namespace vorn {
namespace {

using namespace testing;

// Ann and Bob are the planters, and the score starts at 20, so a bonus of 5 shows as 25.
struct Bomb : PhaseTest {
  void SetUp() override {
    PhaseTest::SetUp();  // the bomb draws nothing
    state.bomb_planter_1 = ann;
    state.bomb_planter_2 = bob;
    state.score = 20;
  }

  // Queues the single key press the scene waits for and checks that it was used. It suits only
  // runs that reach the end.
  void plant(const std::vector<int>& anns, const std::vector<int>& bobs) {
    for (int c : anns) rig.grant(ann, {c});
    for (int c : bobs) rig.grant(bob, {c});
    rig.keys.press(key::space);
    plant_bomb(rig.game);
    EXPECT_EQ(rig.keys.keys_left(), 0u);
  }
};

// What each planter holds, and the message, final score and injury expected from the pool.
struct BombCase {
  std::vector<int> anns, bobs;
  std::string message;
  float score;
  bool hurt;
};

// Several pools fit more than one row, which tests the order. Magic code, floating and incantation
// with Bob's invisible fit the first three rows, and the first wins: 20 + 5 = 25. Invisible with
// super strength fits none, because invisible rules out the fight, so the score stays 20 and both
// are hurt.
TEST_F(Bomb, TheFirstSolutionThePooledCoursesAllowIsUsed) {
  const std::string great = "They become INVISIBLE and FLOAT up to plant it! Great!";
  const std::string code = "They use MAGIC CODE to distract the guards and FLOAT up to plant it.";
  const std::string chant = "They become INVISIBLE and use INCANTATION to plant it!";
  const std::string fight = "They fight their way up to plant the bomb.";
  const std::string fails = "They couldn't plant it!";
  const BombCase cases[] = {
      {{invisible, magic_code}, {floating}, great, 25, false},
      {{invisible, floating, incantation, knife}, {}, great, 25, false},
      {{floating}, {magic_code}, code, 24, false},
      {{magic_code, floating, incantation}, {invisible}, great, 25, false},
      {{incantation}, {invisible, super_strength}, chant, 23, false},
      {{magic_code, incantation, knife}, {floating}, code, 24, false},
      {{knife}, {}, fight, 22, true},
      {{floating, lock_pick}, {super_strength}, fight, 22, true},
      {{}, {magic_code, incantation, knife}, fight, 22, true},
      {{invisible}, {super_strength}, fails, 20, true},
      {{invisible, knife, magic_code}, {wheel_of_fire}, fails, 20, true},
      {{floating, magic_code}, {}, code, 24, false},
      {{floating, incantation, wheel_of_fire, lock_pick}, {}, fails, 20, true},
      {{}, {}, fails, 20, true},
  };
  for (const BombCase& c : cases) {
    SCOPED_TRACE(c.message);
    // All cases share one game, so courses, score and stamina are reset; courses left from an
    // earlier case would join the next pool.
    state.qualifications = {};
    state.score = 20;
    for (int a : {ann, bob}) state.party[a].stamina = 3;
    plant(c.anns, c.bobs);
    EXPECT_TRUE(row_is(screen, 5, c.message)) << testing::dump(screen);
    EXPECT_EQ(state.score, c.score);
    EXPECT_EQ(state.party[ann].stamina, c.hurt ? 2 : 3);
    EXPECT_EQ(state.party[bob].stamina, c.hurt ? 2 : 3);
    // The whole pool is compared, including courses such as lock pick that no solution uses.
    for (int course = 1; course <= course_total; ++course) {
      const bool pooled =
          std::ranges::count(c.anns, course) + std::ranges::count(c.bobs, course) > 0;
      EXPECT_EQ(state.team_courses[course], pooled) << "course " << course;
    }
  }
}

// The fight costs each planter one injury but kills nobody, so the check still counts six living
// and the scene runs on to its key prompt.
TEST_F(Bomb, FightingUpHurtsBothPlantersAndThePartyIsChecked) {
  const double start = rig.clock.elapsed_total();
  plant({knife}, {});
  const std::string_view rows[] = {
      "Now to plant that bomb!!!",
      "",
      "Ann and Bob will do their best..",
      "",
      "They fight their way up to plant the bomb.",
      "Ann injured!",
      "Bob injured!",
      "",
      "",
      "",
      "Press [SPACE]",
  };
  EXPECT_TRUE(rows_are(screen, 1, rows));
  EXPECT_TRUE(colours_are(screen, 1, paint(rows[0], '8')));
  EXPECT_TRUE(colours_are(screen, 3, paint(rows[2], 'c')));
  EXPECT_TRUE(colours_are(screen, 5, paint(rows[4], 'c')));
  EXPECT_TRUE(colours_are(screen, 6, paint(rows[5], '4')));
  EXPECT_NEAR(rig.clock.elapsed_total() - start, 2.0, 1e-9);
  EXPECT_EQ(state.living_count, 6);
}

// Dead Ann's invisible still counts: without it, Bob's super strength would let them fight their
// way up. She drops from -1 to -2 with no second death line, while Bob goes from 0 to -1 and dies,
// leaving four of six.
TEST_F(Bomb, ADeadPlanterCountsWithHisCoursesAndIsStillInjured) {
  state.party[ann].dead = true;
  state.party[ann].stamina = -1;
  state.party[bob].stamina = 0;
  plant({invisible}, {super_strength});
  EXPECT_TRUE(row_is(screen, 5, "They couldn't plant it!"));
  EXPECT_TRUE(row_is(screen, 6, "Ann injured!"));
  EXPECT_TRUE(row_is(screen, 7, "Bob injured!"));
  EXPECT_TRUE(row_is(screen, 8, "Bob is dead!"));
  EXPECT_TRUE(row_is(screen, 9, ""));
  EXPECT_EQ(state.party[ann].stamina, -2);
  EXPECT_EQ(state.living_count, 4);
}

// Bob is the last one alive, at 0. Ann's invisible alone gives no solution, so the injury of the
// failed attempt kills him and the party check throws. plant() is not used here because the key
// press stays in the queue.
TEST_F(Bomb, TheCheckAfterTheBombEndsAGameWithNobodyLeft) {
  for (int a = 1; a <= party_size; ++a) state.party[a].dead = true;
  state.party[bob].dead = false;
  state.party[bob].stamina = 0;
  rig.grant(ann, {invisible});
  rig.keys.press(key::space);
  EXPECT_THROW(plant_bomb(rig.game), FailureEnding);
  EXPECT_TRUE(row_is(screen, 8, "Bob is dead!")) << testing::dump(screen);
  // The failure line is 81 characters long and wraps.
  EXPECT_TRUE(row_is(screen, 11, "MERLIN: Oh dear.It seems to me as if you failed.That is not "
                                 "good news for anyone"));
  EXPECT_TRUE(row_is(screen, 12, "!"));
  EXPECT_EQ(rig.keys.keys_left(), 1u);  // no Press [SPACE] after the failure
}

}  // namespace
}  // namespace vorn
