// The two endings and the assessment they share: bonuses, score, percentage and grade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key.h"
#include "game/version.h"
#include "results/final_assessment.h"
#include "testing/rig.h"
#include "testing/screen_checks.h"

namespace vorn {
namespace {

using testing::colours_are;
using testing::paint;
using testing::row_is;

// The state and screen are references into the rig, so the rig has to be declared before them.
struct Assessment : ::testing::Test {
  testing::GameRig rig;
  GameState& state = rig.state();
  const Screen& screen = rig.screen();

  // A cleared screen puts the first line written on row 1, which the row numbers in the tests
  // count from.
  void SetUp() override { rig.console.clear_screen(); }

  // Takes party indices from 1 to 6; index 0 is no adventurer.
  void kill(std::initializer_list<int> adventurers) {
    for (int a : adventurers) state.party[a].dead = true;
  }
  void kill_everyone() { kill({1, 2, 3, 4, 5, 6}); }
};

struct GradeCase {
  float final_score;
  // Includes the blank that the console writes on each side of a number.
  std::string_view percentage;  // as the screen shows it
  std::string_view grade;
};

// Most rows come in pairs on either side of a grade's limit, and both roundings matter. A score of
// 21.5 is 29.86 per cent, shown as 30, halved to 15: an F. A score of 22 is 30.56, shown as 31,
// halved to 15.5 and rounded to 16: an E.
TEST_F(Assessment, FinalScoresBecomePercentagesAndGrades) {
  constexpr GradeCase rows[] = {
      {0, " 0 ", "F - Awful!!!"},
      {9, " 12 ", "F - Awful!!!"},  // 12.5 goes to the even 12
      {21.5f, " 30 ", "F - Awful!!!"},
      {22, " 31 ", "E"},
      {27, " 38 ", "E"},  // 37.5 goes to 38
      {35.5f, " 49 ", "E"},
      {36, " 50 ", "D"},
      {45, " 62 ", "D"},
      {47, " 65 ", "D"},
      {47.5f, " 66 ", "C"},
      {56.5f, " 78 ", "C"},
      {57, " 79 ", "B"},
      {63, " 88 ", "B"},
      {67, " 93 ", "B"},
      {67.5f, " 94 ", "A - Excellent!"},
      {70.5f, " 98 ", "A - Excellent!"},
      {71, " 99 ", "A* - Perfect!"},
      {72, " 100 ", "A* - Perfect!"},
      {75.5f, " 105 ", "A* - Perfect!"},  // nothing caps it
  };
  kill_everyone();  // no survivors' bonus: the score set is the final score
  for (const GradeCase& row : rows) {
    SCOPED_TRACE(::testing::Message() << "final score " << row.final_score);
    // Puts each case's lines back on the same rows, with the score on row 1.
    rig.console.clear_screen();
    state.score = row.final_score;

    assessment_common(rig.game);

    EXPECT_FLOAT_EQ(state.score, row.final_score);
    EXPECT_TRUE(row_is(screen, 2, "which is " + std::string(row.percentage) + "%"));
    EXPECT_TRUE(row_is(screen, 3, "That amounts to a grade " + std::string(row.grade)));
  }
}

// With 2 and 5 dead, four survivors bring 4 times 0.5, so 40 becomes 42.
TEST_F(Assessment, SurvivorsEarnHalfAPointEach) {
  const std::vector<int> dead_sets[] = {{}, {2, 5}, {1, 2, 3, 4, 5, 6}};
  const float bonuses[] = {3, 2, 0};
  for (int i = 0; i < 3; ++i) {
    // The bonus is added to the state and the dead stay dead, so each case needs a rig of its own.
    testing::GameRig fresh;
    for (int a : dead_sets[i]) fresh.state().party[a].dead = true;
    fresh.state().party[0].dead = false;  // the placeholder is never counted
    fresh.state().score = 40;
    assessment_common(fresh.game);
    EXPECT_FLOAT_EQ(fresh.state().score, 40 + bonuses[i]) << dead_sets[i].size() << " dead";
  }
}

// Five survivors add 2.5 to 39. The resulting 41.5 of 72 is 57.6 per cent, shown as 58, and its
// half, 29, lies in the D range from 25 to 32.
TEST_F(Assessment, ShowsTheScoreAndTheGradeInTheEndingsColour) {
  state.score = 39;
  kill({3});
  // Stands in for the colour that the successful ending leaves behind. In the colour checks '9' is
  // light blue, 'd' light magenta and 'e' yellow.
  rig.console.set_colour(Colour::light_blue);

  assessment_common(rig.game);

  EXPECT_TRUE(row_is(screen, 1, "Your score is  41.5  out of 72"));
  EXPECT_TRUE(colours_are(screen, 1, paint("Your score is  41.5  out of 72", '9')));
  EXPECT_TRUE(row_is(screen, 2, "which is  58 %"));
  EXPECT_TRUE(colours_are(screen, 2, paint("which is  58 %", '9')));
  EXPECT_TRUE(row_is(screen, 3, "That amounts to a grade D"));
  EXPECT_TRUE(colours_are(screen, 3, paint("That amounts to a grade ", '9') + "e"));
  EXPECT_TRUE(row_is(screen, 4, ""));
  EXPECT_EQ(rig.console.row(), 5);
  // Yellow is still set afterwards, since the assessment doesn't restore the colour it began with.
  EXPECT_EQ(rig.console.colour(), Colour::yellow);
}

// The final 34 is 47.2 per cent, shown as 47; half of that is 23.5, which goes to the even 24, one
// short of a D.
TEST_F(Assessment, TheSuccessfulEndingWaitsThenCongratulatesUnderTheTitle) {
  state.score = 31;
  state.villain_energy = 12.5f;
  kill({2, 4});
  rig.keys.press(key::space);

  final_assessment(rig.game);

  // The wait has used up the one key pressed.
  EXPECT_EQ(rig.keys.keys_left(), 0u);
  EXPECT_TRUE(row_is(screen, 1, std::string(80, '-')));
  EXPECT_TRUE(row_is(screen, 3, "            DR. VORN  v " + std::string(version_text) +
                                    " - a magic tale"));
  const std::pair<int, std::string_view> rows[] = {
      {7, ""},
      {8, "MERLIN: Well done!!!!!"},
      {9, "You did that superbly!!"},
      {10, "You didn't kill Dr.Vorn though!!!!"},
      {11, ""},
      {12, "HUGH: Well,this calls for a celebration but first-how well did you do?"},
      {13, "Your score is  34  out of 72"},  // 31, the 1 for finishing, 2 for four survivors
      {14, "which is  47 %"},
      {15, "That amounts to a grade E"},
      {16, ""},
  };
  for (auto [row, text] : rows) EXPECT_TRUE(row_is(screen, row, text));
  for (int row : {8, 9, 10})
    EXPECT_TRUE(colours_are(screen, row, paint(screen.row_text(row), 'd')));
  for (int row : {12, 13, 14})
    EXPECT_TRUE(colours_are(screen, row, paint(screen.row_text(row), '9')));
  EXPECT_TRUE(colours_are(screen, 15, paint("That amounts to a grade ", '9') + "e"));
  EXPECT_EQ(rig.console.row(), 17);
}

// A starting state and which of the two optional remarks it should bring.
struct Remarks {
  float score_before;
  float villain_energy;
  bool superbly, villain_lives;
};

TEST_F(Assessment, TheRemarksWeighTheScoreAfterTheExtraPointAndTheVillainsEnergy) {
  constexpr Remarks rows[] = {
      {30, 0, false, false},  // 31 after the point is not above 31
      {30.5f, 0, true, false},
      {31, 0, true, false},
      {29.5f, 0, false, false},  // the survivors' 3 come too late to count
      {20, 0.01f, false, true},
      {20, -4, false, false},
  };
  for (const Remarks& row : rows) {
    SCOPED_TRACE(::testing::Message() << "score " << row.score_before << ", villain "
                                      << row.villain_energy);
    // Nobody is dead in a new rig, so the full bonus of 3 is added in each case.
    testing::GameRig fresh;
    fresh.state().score = row.score_before;
    fresh.state().villain_energy = row.villain_energy;
    fresh.keys.press(key::space);

    final_assessment(fresh.game);

    std::vector<std::string> expected = {"MERLIN: Well done!!!!!"};
    if (row.superbly) expected.emplace_back("You did that superbly!!");
    if (row.villain_lives) expected.emplace_back("You didn't kill Dr.Vorn though!!!!");
    expected.emplace_back("");
    expected.emplace_back("HUGH: Well,this calls for a celebration but first-how well did you do?");
    // A remark left out moves the later lines up, so the expected lines are gathered first and
    // then compared in order from row 8, below the title.
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_TRUE(row_is(fresh.screen(), 8 + static_cast<int>(i), expected[i]));
    EXPECT_FLOAT_EQ(fresh.state().score, row.score_before + 1 + 3);
  }
}

// Neither enter nor x ends the wait, and InputClosed comes out of it once the keys have run out.
TEST_F(Assessment, TheSuccessfulEndingWaitsForTheSpaceBar) {
  rig.keys.press(key::enter).type("x");
  EXPECT_THROW(final_assessment(rig.game), InputClosed);
  EXPECT_FLOAT_EQ(state.score, 0);  // nothing is scored before the wait is over
}

// Two phases deep, as an obstacle scene inside a run would be.
void scene_with_nobody_left(Game& game) {
  game.console.write_line("Who will try?");
  failure_ending(game);
}
void run_with_a_failing_scene(Game& game) { scene_with_nobody_left(game); }

// Two survivors bring 20 to 21, which is 29.2 per cent, shown as 29. Half of that is 14.5, which
// goes to the even 14, below the 16 an E needs.
TEST_F(Assessment, TheFailureEndingLeavesFromAnyDepthIntoTheCommonPart) {
  state.score = 20;
  kill({1, 2, 3, 4});
  try {
    run_with_a_failing_scene(rig.game);
    // Reached only if the ending came back to its caller instead of throwing.
    ADD_FAILURE() << "the failure ending returned";
  } catch (const FailureEnding&) {
    assessment_common(rig.game);
  }

  const std::string merlin =
      "MERLIN: Oh dear.It seems to me as if you failed.That is not good news for anyone!";
  EXPECT_TRUE(row_is(screen, 1, "Who will try?"));
  // The ending ends the current line before it writes, and as the scene had already ended its own,
  // a blank row appears.
  EXPECT_TRUE(row_is(screen, 2, ""));
  EXPECT_TRUE(row_is(screen, 3, merlin.substr(0, 80)));
  // The line is 81 characters long, so its last one wraps on to a row of its own on the 80-column
  // screen.
  EXPECT_TRUE(row_is(screen, 4, merlin.substr(80)));
  EXPECT_TRUE(row_is(screen, 5, "Your score is  21  out of 72"));  // no extra point, two survivors
  EXPECT_TRUE(row_is(screen, 6, "which is  29 %"));
  EXPECT_TRUE(row_is(screen, 7, "That amounts to a grade F - Awful!!!"));
  EXPECT_TRUE(row_is(screen, 8, ""));
  // The assessment's rows are still in the failed ending's light magenta, not the light blue of
  // the successful one.
  for (int row : {3, 5, 6}) EXPECT_TRUE(colours_are(screen, row, paint(screen.row_text(row), 'd')));
  EXPECT_TRUE(
      colours_are(screen, 7, paint("That amounts to a grade ", 'd') + paint("F - Awful!!!", 'e')));
  EXPECT_EQ(rig.console.row(), 9);
}

// The 33 stays as it is: 45.8 per cent, shown as 46, and its half, 23, earns an E.
TEST_F(Assessment, AWipedOutPartyGetsNoSurvivorsBonus) {
  state.score = 33;
  kill_everyone();
  EXPECT_THROW(failure_ending(rig.game), FailureEnding);
  assessment_common(rig.game);
  EXPECT_FLOAT_EQ(state.score, 33);
  // The blank row and the wrapped line of the ending fill rows 1 to 3, so the score comes on row
  // 4.
  EXPECT_TRUE(row_is(screen, 4, "Your score is  33  out of 72"));
  EXPECT_TRUE(row_is(screen, 5, "which is  46 %"));
  EXPECT_TRUE(row_is(screen, 6, "That amounts to a grade E"));
}

}  // namespace
}  // namespace vorn
