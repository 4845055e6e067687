// The two runs: their openings, eight different obstacles, the prisoner rule, the scoring
// and the failure ending at the fifth failed obstacle.
#include "journey/obstacle_run.h"

#include <gtest/gtest.h>

#include "console/key.h"
#include "testing/journey_testing.h"
#include "results/final_assessment.h"
#include "testing/rig.h"
#include "testing/screen_checks.h"

namespace vorn {
namespace {

using namespace testing;

// Courses are numbered from 1, so loops over them run from 1 to this value inclusive.
constexpr int all_courses = 8;
const std::string merlins_failure =
    "MERLIN: Oh dear.It seems to me as if you failed.That is not good news for anyone!";

// The pool numbers whose used flag is set.
std::vector<int> used(const std::array<bool, used_table_size>& table) {
  std::vector<int> numbers;
  // Index 0 is included, so the list for a played run starts with the 0 that run_obstacles marks;
  // a table no run has touched gives an empty list.
  for (int k = 0; k < used_table_size; ++k)
    if (table[static_cast<std::size_t>(k)]) numbers.push_back(k);
  return numbers;
}

// The raw draw that makes uniform_int return pool number k out of the 15 approach entries; escape
// does the same for its 21. A draw made with the wrong pool size can land on another scene.
double approach(int k) { return pick(k, 15); }
double escape(int k) { return pick(k, 21); }

// A rig whose random draws and typed replies are both scripted. Draws are consumed in the order
// the run asks for them: a pool number for each encounter, followed by whatever the scene itself
// draws, such as the adventurer who is hurt.
struct ObstacleRun : ::testing::Test {
  GameRig rig;
  GameState& state = rig.state();
  const Screen& screen = rig.screen();

  // There is no fallback draw, so a script has to list each draw the run makes, including those
  // that are rejected and repeated.
  void SetUp() override { rig.draws.set_then(std::nullopt); }

  // The qualification table is indexed by course first and adventurer second. Somebody who holds
  // all the courses can pass any scene these tests give him, while an adventurer left without them
  // serves to fail one.
  void give_everything(int adventurer) {
    for (int c = 1; c <= all_courses; ++c) state.qualifications[c][adventurer] = 1;
  }
  void script(std::initializer_list<double> draws) {
    for (double draw : draws) rig.draws.add(draw);
  }
  void choose(std::initializer_list<const char*> replies) {
    for (const char* reply : replies) rig.keys.line(reply);
  }
};

// No replies are scripted, so the run stops with InputClosed at the first question and leaves the
// opening on the screen. Row 3 is the blank that ends the opening and row 4 the one before the
// scene. The stale attempt_state of 2 must be back at 0 by then.
TEST_F(ObstacleRun, TheApproachOpensWithTheSquireAndMerlin) {
  state.attempt_state = 2;
  script({approach(12)});

  EXPECT_THROW(run_obstacles(rig.game, RunKind::approach), InputClosed);

  EXPECT_TRUE(row_is(
      screen, 1, "SQUIRE: You are approaching Dr.Vorn's Castle. The mission is in three stages."));
  EXPECT_TRUE(colours_are(screen, 1, paint(screen.row_text(1), 'e')));
  EXPECT_TRUE(row_is(
      screen, 2, "MERLIN: First- Get into the castle. Second- Defeat Dr.Vorn. Third- Escape!!"));
  EXPECT_TRUE(colours_are(screen, 2, paint(screen.row_text(2), 'd')));
  EXPECT_TRUE(row_is(screen, 3, ""));
  EXPECT_TRUE(row_is(screen, 4, ""));
  EXPECT_TRUE(row_is(screen, 5, "A massive boulder blocks the corridor. Who can help?"));
  EXPECT_TRUE(colours_are(screen, 5, paint(screen.row_text(5), '8')));
  EXPECT_EQ(state.attempt_state, 0);
}

// The run again stops at its first question. This opening adds no blank of its own, so the scene's
// question stands on row 3 and not on row 5.
TEST_F(ObstacleRun, TheEscapeOpensWithMerlinAndStartsItsFailuresAfresh) {
  state.failed_obstacles = 3;
  script({escape(17)});

  EXPECT_THROW(run_obstacles(rig.game, RunKind::escape), InputClosed);

  EXPECT_TRUE(row_is(screen, 1, "MERLIN: Great,guys! Now escape-quickly!!"));
  EXPECT_TRUE(colours_are(screen, 1, paint(screen.row_text(1), 'd')));
  EXPECT_TRUE(row_is(screen, 2, ""));
  EXPECT_TRUE(row_is(screen, 3, "An oil tanker comes charging at you! Who can save you?"));
  EXPECT_TRUE(colours_are(screen, 3, paint(screen.row_text(3), '8')));
  EXPECT_EQ(state.failed_obstacles, 0);
}

// Ten pool draws give eight encounters because the second 5 and the second 12 are rejected. The x
// typed before Space must be read and ignored by the closing wait, which is why no keys are left.
TEST_F(ObstacleRun, EightDifferentObstaclesAndTheClosingSpaceWait) {
  give_everything(ann);
  // 5 and 12 come up twice each and are drawn again.
  script({approach(5), approach(5), approach(12), approach(1), approach(12), approach(3),
          approach(7), approach(9), approach(2), approach(10)});
  choose({"1", "1", "1", "1", "1", "1", "1", "1"});
  rig.keys.type("x").press(key::space);

  run_obstacles(rig.game, RunKind::approach);

  EXPECT_EQ(used(state.approach_used), (std::vector<int>{0, 1, 2, 3, 5, 7, 9, 10, 12}));
  EXPECT_EQ(used(state.escape_used), std::vector<int>{});
  EXPECT_EQ(rig.draws.draws_left(), 0u);
  EXPECT_EQ(rig.keys.keys_left(), 0u);
  EXPECT_FLOAT_EQ(state.score, 16);  // 1.5 and the best way's 0.5, eight times
  EXPECT_EQ(last_rows(rig.console, 4),
            (Rows{"The WHEEL OF FIRE burns all the oil.", "", "",
                  "Press [SPACE]"}));
  EXPECT_TRUE(colours_are(screen, rig.console.row() - 1, paint("Press [SPACE]", '7')));
}

// The three stale values would each show. Extra injury would take Bob from 2 to 0 in the gas room,
// a trapped Cy would be missing from the lists, and an attempt_state of 2 would earn nothing for
// the first scene. Ann's strength passes that scene for 1.5, and Bob then takes the other seven at
// 2 each.
TEST_F(ObstacleRun, EachEncounterStartsWithNoExtraInjuryPrisonerOrTry) {
  state.extra_injury = 1;
  state.trapped = cy;
  state.attempt_state = 2;
  rig.grant(ann, {super_strength});
  give_everything(bob);
  script({approach(13), pick(bob, 6), approach(1), approach(2), approach(3), approach(4),
          approach(5), approach(6), approach(7)});
  choose({"1", "2", "2", "2", "2", "2", "2", "2"});
  rig.keys.press(key::space);

  run_obstacles(rig.game, RunKind::approach);

  EXPECT_EQ(state.party[bob].stamina, 1);  // the gas room's smash cost one, not two
  EXPECT_NE(row_starting(screen, " 3 . Cy"), 0);
  EXPECT_FLOAT_EQ(state.score, 1.5f + 7 * 2);
}

// One run with a given number of survivors. The used list is the expected table in rising order,
// with the 0 that is set at the start of a run.
struct TrapCase {
  RunKind run;
  int living;                  // adventurers 1..living are alive
  std::vector<double> draws;   // pool draws, with the prisoner's pick after a trapping scene
  std::vector<int> used;
};

// Bramble is 15 on the approach; ice block and bramble are 16 and 20 on the escape. With one
// survivor these numbers are rejected, so the next draw is another pool number. With two they are
// accepted, and the next draw picks Bob as the prisoner for Ann to free.
TEST(ObstacleRunTraps, APrisonerNeedsSomebodyElseAlive) {
  const TrapCase cases[] = {
      {RunKind::approach, 1,
       {approach(15), approach(15), approach(1), approach(2), approach(15), approach(3),
        approach(4), approach(5), approach(6), approach(7), approach(8)},
       {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {RunKind::approach, 2,
       {approach(15), pick(bob, 6), approach(1), approach(2), approach(3), approach(4),
        approach(5), approach(6), approach(7)},
       {0, 1, 2, 3, 4, 5, 6, 7, 15}},
      {RunKind::escape, 1,
       {escape(16), escape(20), escape(1), escape(16), escape(20), escape(2), escape(3),
        escape(4), escape(5), escape(6), escape(7), escape(8)},
       {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {RunKind::escape, 2,
       {escape(16), pick(bob, 6), escape(20), pick(bob, 6), escape(1), escape(2), escape(3),
        escape(4), escape(5), escape(6)},
       {0, 1, 2, 3, 4, 5, 6, 16, 20}},
  };
  for (const TrapCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.run == RunKind::approach ? "approach" : "escape")
                                      << " with " << c.living << " alive");
    GameRig rig;
    GameState& state = rig.state();
    for (int a = 1; a <= party_size; ++a) state.party[a].dead = a > c.living;
    // Only Ann is qualified; she is alive in each case and answers all eight scenes.
    for (int course = 1; course <= all_courses; ++course) state.qualifications[course][ann] = 1;
    for (double draw : c.draws) rig.draws.add(draw);
    rig.draws.set_then(std::nullopt);
    for (int n = 0; n < 8; ++n) rig.keys.line("1");
    // Only the approach ends with a Space wait. On the escape this key is not needed, so the
    // leftover keys are not checked here.
    rig.keys.press(key::space);

    run_obstacles(rig.game, c.run);

    EXPECT_EQ(used(c.run == RunKind::approach ? state.approach_used : state.escape_used), c.used);
    EXPECT_EQ(rig.draws.draws_left(), 0u);
  }
}

// Ann holds nothing and fails four scenes with two tries each, which uses the eight replies of 1.
// Bob then passes four at 2 points each. Four failures do not exceed the limit of 4, so the run
// goes on to its Space wait, and the failed scenes add nothing to the score.
TEST_F(ObstacleRun, FourFailedObstaclesAreSurvived) {
  give_everything(bob);
  // Fallen rocks, darkness, pit of fire and oil slick fail without harm.
  script({approach(1), approach(6), approach(7), approach(10), approach(2), approach(3),
          approach(4), approach(5)});
  choose({"1", "1", "1", "1", "1", "1", "1", "1", "2", "2", "2", "2"});
  rig.keys.press(key::space);

  run_obstacles(rig.game, RunKind::approach);

  EXPECT_EQ(state.failed_obstacles, 4);
  EXPECT_FLOAT_EQ(state.score, 4 * 2);
  EXPECT_EQ(last_rows(rig.console, 1), std::vector<std::string>{"Press [SPACE]"});
}

// Bob passes the troll for 2 points, then Ann fails five scenes with two tries each, which makes
// eleven replies. The limit is tested after the scene, so the text of the last failure is printed
// before Merlin's verdict. The score stays at the 2 from the troll.
TEST_F(ObstacleRun, TheFifthFailedObstacleEndsTheGameAfterItsEncounter) {
  give_everything(bob);
  script({approach(2), approach(1), approach(6), approach(7), approach(10), approach(12)});
  choose({"2", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"});

  EXPECT_THROW(run_obstacles(rig.game, RunKind::approach), FailureEnding);

  EXPECT_EQ(state.failed_obstacles, 5);
  EXPECT_FLOAT_EQ(state.score, 2);
  EXPECT_EQ(last_rows(rig.console, 5),
            rows_of({"Sorry, you've failed this obstacle! Your adventurers have to dig it away "
                     "(yawn).",
                     "", merlins_failure}));
  EXPECT_EQ(rig.keys.keys_left(), 0u);
  EXPECT_EQ(rig.draws.draws_left(), 0u);  // no sixth obstacle is drawn
}

// Without the reset in open_escape, 3 old failures and 2 new ones would pass the limit at the
// second scene. Ann fails four scenes with eight replies and meets the thief with the ninth, which
// nets 1 point; Bob passes the last three for 6.
TEST_F(ObstacleRun, TheEscapeCountsOnlyItsOwnFailuresAndThePrincessCalmsTheThief) {
  state.failed_obstacles = 3;  // left over from the approach
  state.princess_freed = true;
  give_everything(bob);
  // Man in the way, river, oil slick and darkness fail; the Princess meets the thief.
  script({escape(2), escape(6), escape(9), escape(8), escape(18), escape(3), escape(7),
          escape(13)});
  choose({"1", "1", "1", "1", "1", "1", "1", "1", "1", "2", "2", "2"});

  run_obstacles(rig.game, RunKind::escape);

  EXPECT_EQ(state.failed_obstacles, 4);
  EXPECT_FLOAT_EQ(state.score, (1.5f - 0.5f) + 3 * 2);
  // The final assessment follows at once: no Space wait.
  EXPECT_EQ(last_rows(rig.console, 1), std::vector<std::string>{"They all become INVISIBLE."});
  EXPECT_EQ(rig.keys.keys_left(), 0u);
}

// Stamina 0 is still alive, so a single injury takes Ann below zero and kills her. One failure is
// far from the limit; it is check_party at the start of the second encounter that ends the game,
// before another pool number is drawn.
TEST_F(ObstacleRun, APartyKilledByAFailureEndsTheGameAtTheNextPartyCheck) {
  for (int a = bob; a <= flo; ++a) state.party[a].dead = true;
  state.party[ann].stamina = 0;
  script({escape(21), pick(ann, 6)});
  choose({"1", "1"});

  EXPECT_THROW(run_obstacles(rig.game, RunKind::escape), FailureEnding);

  EXPECT_EQ(last_rows(rig.console, 5),
            rows_of({"Ann injured!", "Ann is dead!", "", merlins_failure}));
  EXPECT_EQ(rig.draws.draws_left(), 0u);
  EXPECT_EQ(state.failed_obstacles, 1);
}

// Ann passes four scenes and fails four, the last of them the wooden door that kills her. Four
// failures are within the limit and no party check comes after the eighth encounter, so the run
// reaches its Space wait instead of the failure ending.
TEST_F(ObstacleRun, APartyKilledInTheEighthEncounterStillReachesTheCastle) {
  for (int a = bob; a <= flo; ++a) state.party[a].dead = true;
  state.party[ann].stamina = 0;
  rig.grant(ann, {super_strength});
  script({approach(1), approach(2), approach(12), approach(6), approach(7), approach(10),
          approach(14), pick(5, 100), approach(3), pick(ann, 6)});
  choose({"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"});
  rig.keys.press(key::space);

  run_obstacles(rig.game, RunKind::approach);

  EXPECT_TRUE(state.party[ann].dead);
  EXPECT_EQ(state.failed_obstacles, 4);
  EXPECT_FLOAT_EQ(state.score, 1.5f + 1.5f + 2 + 1.5f);
  EXPECT_EQ(last_rows(rig.console, 5),
            (Rows{"Ann injured!", "Ann is dead!", "", "", "Press [SPACE]"}));
  EXPECT_EQ(rig.keys.keys_left(), 0u);
}

}  // namespace
}  // namespace vorn
