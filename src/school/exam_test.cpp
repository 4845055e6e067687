// The exam: two bonuses drawn up front, two tests always made, the award on a double pass.
#include <gtest/gtest.h>

#include "school/exam.h"
#include "school/party.h"
#include "testing/phase_test.h"
#include "testing/screen_checks.h"

namespace vorn {
namespace {

using namespace testing;

// Sets up one examinee and the two bonus draws, runs hold_exam, and leaves the verdict to be read
// from the screen and the qualifications. Since ann_record is a reference, what sit writes there
// is what the exam reads.
struct Exam : PhaseTest {
  Adventurer& ann_record = state.party[ann];

  void SetUp() override {
    // The exam takes its marks and the course name from the catalogue, so it has to be filled
    // before any sitting.
    load_catalogue(rig.game);
    PhaseTest::SetUp();  // exactly the two bonus draws, no more
  }

  // Ann sits the course with the given abilities and bonuses.
  void sit(int course, int physique, int intellect, int physical_bonus, int intelligence_bonus) {
    ann_record.physique = physique;
    ann_record.intellect = intellect;
    ann_record.current_course = course;
    // The picks are queued in the order hold_exam draws them, physical first. Each is one more
    // than the bonus because the exam subtracts 1: an intelligence bonus of 12 is pick 13 of 13.
    rig.draws.add_pick(physical_bonus + 1, 2).add_pick(intelligence_bonus + 1, 13);
    hold_exam(rig.game, ann);
    // Nothing may be left over, even when the intelligence test fails. A failed ASSERT here
    // returns from sit only, so the calling test still runs on.
    ASSERT_EQ(rig.draws.draws_left(), 0u);
  }

  // Sums the whole grid, so an award entered under a wrong course or a wrong member is counted as
  // well.
  int qualifications_held() const {
    int count = 0;
    for (const auto& row : rig.game.state.qualifications)
      for (int entry : row) count += entry;
    return count;
  }
};

struct Outcome {
  int course, physique, intellect, physical_bonus, intelligence_bonus;
  bool passes;
};

// Each mark is tried from both sides: 88 + 12 reaches 100 and passes, 88 + 11 stops at 99. In the
// last two Knife rows the intellect is ample, so only the physique, 5 + 0 or 4 + 1 against 6, can
// cause the failure.
TEST_F(Exam, PassesOnlyWhenBothAbilitiesWithTheirBonusesReachTheMarks) {
  constexpr Outcome rows[] = {
      // Magic Code: intelligence mark 100, physique mark 0.
      {magic_code, 1, 100, 0, 0, true},  // at the mark
      {magic_code, 1, 88, 0, 12, true},  // 12 below, only with bonus 12
      {magic_code, 1, 88, 1, 11, false},
      {magic_code, 1, 87, 1, 12, false},  // 13 below never
      {magic_code, 1, 174, 0, 0, true},
      // Knife: physique mark 6, intelligence mark 65.
      {knife, 6, 65, 0, 0, true},
      {knife, 5, 65, 1, 0, true},  // one below, only with bonus 1
      {knife, 5, 100, 0, 12, false},
      {knife, 4, 100, 1, 12, false},
  };
  for (const Outcome& row : rows) {
    SCOPED_TRACE(::testing::Message() << "course " << row.course << ", physique " << row.physique
                                      << ", intellect " << row.intellect << ", bonuses "
                                      << row.physical_bonus << "/" << row.intelligence_bonus);
    // The rows share one rig; without this an earlier pass would still be counted in the rows
    // after it.
    rig.state().qualifications = {};
    sit(row.course, row.physique, row.intellect, row.physical_bonus, row.intelligence_bonus);
    EXPECT_EQ(ann_record.current_course, 0);
    EXPECT_EQ(holds(rig.state(), ann, row.course), row.passes);
    EXPECT_EQ(qualifications_held(), row.passes ? 1 : 0);
  }
}

TEST_F(Exam, APassShowsBothPassesAndHughsAward) {
  const double before = rig.clock.elapsed_total();
  sit(knife, 6, 80, 0, 0);
  // Read from the rig's clock as a difference, so time that passed during the set-up does not
  // count.
  EXPECT_GE(rig.clock.elapsed_total() - before, 2.0);  // the pause after "Start!!"
  EXPECT_TRUE(row_is(screen, 1, "EXAMINER: Start!!"));
  EXPECT_TRUE(row_is(screen, 2, "Pass at intelligence"));
  EXPECT_TRUE(row_is(screen, 3, "Pass at physcial"));
  // The award begins with a line end of its own, which leaves this row blank between the verdicts
  // and HUGH's words.
  EXPECT_TRUE(row_is(screen, 4, ""));
  EXPECT_TRUE(row_is(screen, 5, "HUGH: I award you with Knife. Now pick another course."));
  EXPECT_TRUE(row_is(screen, 6, ""));
  EXPECT_TRUE(colours_are(screen, 1, paint("EXAMINER: Start!!", '6')));
  EXPECT_TRUE(colours_are(screen, 3, paint("Pass at physcial", '6')));
  EXPECT_TRUE(colours_are(
      screen, 5, paint("HUGH: I award you with Knife. Now pick another course.", '9')));
  EXPECT_EQ(rig.console.row(), 6);
}

// Both sums fall short: 100 against 130, and 2 against 3, shown as 20 and 30 percent. Each failure
// block ends with an empty line, hence the blank rows 4 and 8.
TEST_F(Exam, BothTestsFailedPrintBothBlocksAndNoAward) {
  sit(incantation, 2, 100, 0, 0);
  EXPECT_TRUE(row_is(screen, 1, "EXAMINER: Start!!"));
  EXPECT_TRUE(row_is(screen, 2, "Failed at intelligence!!"));
  EXPECT_TRUE(row_is(screen, 3, " 130  was required.  100  was his performance."));
  EXPECT_TRUE(row_is(screen, 4, ""));
  EXPECT_TRUE(row_is(screen, 5, "Failed at Physical! "));
  EXPECT_TRUE(row_is(screen, 6, "Peformance: 20 %"));
  EXPECT_TRUE(row_is(screen, 7, "Required : 30 %"));
  EXPECT_TRUE(row_is(screen, 8, ""));
  EXPECT_TRUE(row_is(screen, 9, ""));
  EXPECT_TRUE(colours_are(
      screen, 3, paint(" 130  was required.  100  was his performance.", '6')));
  EXPECT_TRUE(colours_are(screen, 6, paint("Peformance: 20 %", '6')));
  EXPECT_TRUE(colours_are(screen, 7, paint("Required : 30 %", '6')));
  EXPECT_EQ(rig.console.row(), 9);
  // Light blue is set only for an award, so a failed exam leaves the examiner's brown behind.
  EXPECT_EQ(rig.console.colour(), Colour::brown);
  EXPECT_EQ(qualifications_held(), 0);
}

// Either test alone must withhold the award, so each is failed once while the other passes. The
// first sitting reaches 85 + 12 = 97 against 100.
TEST_F(Exam, OneFailedTestIsEnoughToLoseTheCourse) {
  // Intelligence failed, physique passed: the performance includes the bonus.
  sit(magic_code, 1, 85, 0, 12);
  EXPECT_TRUE(row_is(screen, 2, "Failed at intelligence!!"));
  EXPECT_TRUE(row_is(screen, 3, " 100  was required.  97  was his performance."));
  EXPECT_TRUE(row_is(screen, 4, ""));
  EXPECT_TRUE(row_is(screen, 5, "Pass at physcial"));
  EXPECT_TRUE(row_is(screen, 6, ""));
  EXPECT_EQ(rig.console.row(), 6);

  // Physique failed, intelligence passed: percentages of ten times the physique.
  rig.console.clear_screen();
  // Physique 5 without a bonus misses the mark of 6. The screen was cleared first, so rows count
  // from 1 again.
  sit(knife, 5, 100, 0, 0);
  EXPECT_TRUE(row_is(screen, 2, "Pass at intelligence"));
  EXPECT_TRUE(row_is(screen, 3, "Failed at Physical! "));
  EXPECT_TRUE(row_is(screen, 4, "Peformance: 50 %"));
  EXPECT_TRUE(row_is(screen, 5, "Required : 60 %"));
  EXPECT_TRUE(row_is(screen, 6, ""));
  EXPECT_EQ(rig.console.row(), 7);
  // Nothing resets the qualifications between the two sittings, so this covers both.
  EXPECT_EQ(qualifications_held(), 0);
}

// 4 + 1 gives 50 percent where the bare physique would give 40. The sum still misses the mark of
// 6, as it must for the percentages to be printed at all.
TEST_F(Exam, TheBonusJoinsThePhysicalPercentage) {
  sit(super_strength, 4, 100, 1, 0);
  EXPECT_TRUE(row_is(screen, 4, "Peformance: 50 %"));
  EXPECT_TRUE(row_is(screen, 5, "Required : 60 %"));
}

}  // namespace
}  // namespace vorn
