// The corridor: a fighting course holds it; otherwise the guards hurt two.
#include "mission/corridor.h"

#include <gtest/gtest.h>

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

// Makes Flo the defender and starts the score at 20, so a held corridor shows as 22 and a lost one
// as 20.
struct Corridor : PhaseTest {
  void SetUp() override {
    PhaseTest::SetUp();  // only the scripted picks
    state.corridor_defender = flo;
    state.score = 20;
  }

  // Plays the whole phase with one Space for the closing wait. The two checks at the end fail if a
  // key or a scripted draw is left over, so each test must script exactly the random picks it
  // expects.
  void defend(const std::vector<int>& courses) {
    for (int c : courses) rig.grant(flo, {c});
    rig.keys.press(key::space);
    defend_corridor(rig.game);
    EXPECT_EQ(rig.keys.keys_left(), 0u);
    EXPECT_EQ(rig.draws.draws_left(), 0u);
  }
};

TEST_F(Corridor, AnyFightingCourseHoldsOffTheGuards) {
  for (int course : {super_strength, knife, wheel_of_fire, incantation}) {
    SCOPED_TRACE(::testing::Message() << "course " << course);
    // The loop runs inside one test, so SetUp does not run again. Without this reset the courses
    // would pile up and an earlier one could hold the corridor for a later one.
    state.qualifications = {};
    state.score = 20;
    // The magic code comes along as a course that does not fight: it must be copied into
    // team_courses but is not what holds the guards.
    defend({course, magic_code});
    EXPECT_TRUE(row_is(screen, 4, "He successfully holds off the guards."))
        << testing::dump(screen);
    EXPECT_EQ(state.score, 22);
    EXPECT_EQ(state.party[flo].stamina, 2);
    for (int c = 1; c <= course_total; ++c)
      EXPECT_EQ(state.team_courses[c], c == course || c == magic_code) << "course " << c;
  }
}

TEST_F(Corridor, AHeldCorridorScreen) {
  const double start = rig.clock.elapsed_total();
  defend({knife});
  const std::string_view rows[] = {
      "Finally Flo tries to defend the corridor.",
      "",
      "",
      "He successfully holds off the guards.",
      "",
      "",
      "Press [SPACE]",
  };
  EXPECT_TRUE(rows_are(screen, 1, rows));
  EXPECT_TRUE(colours_are(screen, 1, paint(rows[0], '8')));
  EXPECT_TRUE(colours_are(screen, 4, paint(rows[3], 'c')));
  // The phase has a single pause, after the opening line, and it lasts 2 seconds on the rig's
  // clock.
  EXPECT_NEAR(rig.clock.elapsed_total() - start, 2.0, 1e-9);
}

TEST_F(Corridor, CoursesThatCannotFightLetTheGuardsHurtHimAndARandomOne) {
  state.party[ann].dead = true;
  rig.draws.add_pick(ann, 6).add_pick(cy, 6);  // the dead are drawn again
  // None of these four is a fighting course. Both picks must be used up, so the second one proves
  // that the dead Ann was passed over and Cy drawn in her place.
  defend({magic_code, invisible, floating, lock_pick});
  EXPECT_TRUE(row_is(screen, 4, "He can't! Dr Vorn's guards storm the corridor! Doh."))
      << testing::dump(screen);
  EXPECT_TRUE(colours_are(screen, 4,
                          paint("He can't! Dr Vorn's guards storm the corridor! Doh.", 'c')));
  EXPECT_TRUE(row_is(screen, 5, "Flo injured!"));
  EXPECT_TRUE(row_is(screen, 6, "Cy injured!"));
  EXPECT_TRUE(row_is(screen, 7, ""));
  EXPECT_EQ(state.score, 20);
  EXPECT_EQ(state.party[flo].stamina, 1);
  EXPECT_EQ(state.party[cy].stamina, 1);
}

TEST_F(Corridor, TheRandomInjuryCanStrikeTheDefenderAgain) {
  // From stamina 1 the first injury leaves 0, which he survives; the random second one leaves -1,
  // and only then is he reported dead.
  state.party[flo].stamina = 1;
  rig.draws.add_pick(flo, 6);
  defend({});
  EXPECT_TRUE(row_is(screen, 5, "Flo injured!")) << testing::dump(screen);
  EXPECT_TRUE(row_is(screen, 6, "Flo injured!"));
  EXPECT_TRUE(row_is(screen, 7, "Flo is dead!"));
  EXPECT_TRUE(state.party[flo].dead);
  EXPECT_EQ(state.living_count, 5);
}

TEST_F(Corridor, WithoutADefenderNoOneTriesAndTwoRandomOnesAreHurt) {
  state.corridor_defender = 0;
  state.team_courses = {};
  state.team_courses[knife] = true;  // left over from the bomb
  rig.grant(flo, {knife});           // nobody's courses count for no-one
  // The same person may be picked twice: Cy goes from 2 to 0, which is still alive, so no death
  // line appears in row 7.
  rig.draws.add_pick(cy, 6).add_pick(cy, 6);
  defend({});
  EXPECT_TRUE(row_is(screen, 1, "Finally no-one tries to defend the corridor."))
      << testing::dump(screen);
  EXPECT_TRUE(row_is(screen, 4, "Dr Vorn's guards storm the corridor! Doh."));
  EXPECT_TRUE(row_is(screen, 5, "Cy injured!"));
  EXPECT_TRUE(row_is(screen, 6, "Cy injured!"));
  EXPECT_TRUE(row_is(screen, 7, ""));
  EXPECT_TRUE(row_is(screen, 9, "Press [SPACE]"));
  EXPECT_EQ(state.party[cy].stamina, 0);
  EXPECT_EQ(state.score, 20);
  // The whole array is compared, with the unused place 0 included, so the leftover knife must have
  // been cleared even though no defender's courses were copied.
  EXPECT_EQ(state.team_courses, (std::array<bool, course_total + 1>{}));
}

TEST_F(Corridor, ADefenderKilledLastLeavesNobodyToInjureAndEndsTheGame) {
  // This kills everyone numbered below Flo, so it leaves him alone in the party only as long as he
  // has the highest number.
  for (int a = 1; a < flo; ++a) state.party[a].dead = true;
  state.party[flo].stamina = 0;
  // The phase is called directly, not through defend(), because it throws and must leave this key
  // unused: one key left shows that the closing wait was not reached.
  rig.keys.press(key::space);
  EXPECT_THROW(defend_corridor(rig.game), FailureEnding);
  EXPECT_TRUE(row_is(screen, 5, "Flo injured!")) << testing::dump(screen);
  EXPECT_TRUE(row_is(screen, 6, "Flo is dead!"));
  EXPECT_TRUE(row_is(screen, 7, ""));
  // The failure line is 81 characters long and wraps.
  EXPECT_TRUE(row_is(screen, 9, "MERLIN: Oh dear.It seems to me as if you failed.That is not "
                                "good news for anyone"));
  EXPECT_TRUE(row_is(screen, 10, "!"));
  // With nobody alive the random injury must give up without a pick, as there is no living person
  // it could settle on.
  EXPECT_EQ(rig.draws.draws_taken(), 0u);
  EXPECT_EQ(rig.keys.keys_left(), 1u);
}

}  // namespace
}  // namespace vorn
