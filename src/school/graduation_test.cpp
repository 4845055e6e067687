// The graduation list and the qualification bonus it adds without a word.
#include <gtest/gtest.h>

#include <string>

#include "school/graduation.h"
#include "school/party.h"
#include "testing/rig.h"
#include "testing/screen_checks.h"

namespace vorn {
namespace {

using namespace testing;

struct Graduation : ::testing::Test {
  testing::GameRig rig;
  const Screen& screen = rig.screen();
  void SetUp() override { load_catalogue(rig.game); }
};

TEST_F(Graduation, ListsEachAdventurersCoursesWithACommaAfterEveryOne) {
  rig.grant(ann, {knife, magic_code});
  rig.grant(flo, {incantation, super_strength, lock_pick});

  show_graduation(rig.game);

  EXPECT_TRUE(row_is(screen, 3, std::string(21, ' ') + "Wizard Hugh's School of Magic"));
  // Longer than a row, so it starts where the banner left off and wraps.
  const std::string farewell =
      "HUGH: That is the end of term, so here are the graduation results. I won't be seeing "
      "you again for a while so goodbye and good luck!!";
  EXPECT_TRUE(row_is(screen, 8, farewell.substr(0, 80)));
  EXPECT_TRUE(row_is(screen, 9, farewell.substr(80)));
  EXPECT_TRUE(colours_are(screen, 9, paint(farewell.substr(80), '9')));
  EXPECT_TRUE(row_is(screen, 10, ""));
  EXPECT_TRUE(row_is(screen, 11, "Ann- Magic Code,Knife,"));
  EXPECT_TRUE(colours_are(screen, 11, paint("Ann- ", 'c') + paint("Magic Code,Knife,", 'e')));
  EXPECT_TRUE(row_is(screen, 12, "Bob- "));
  EXPECT_TRUE(colours_are(screen, 12, paint("Bob- ", 'c')));
  EXPECT_TRUE(row_is(screen, 15, "Ed- "));
  EXPECT_TRUE(row_is(screen, 16, "Flo- Super Strength,Lock Pick,Incantation,"));
  EXPECT_TRUE(colours_are(
      screen, 16, paint("Flo- ", 'c') + paint("Super Strength,Lock Pick,Incantation,", 'e')));
  EXPECT_TRUE(row_is(screen, 17, ""));
  EXPECT_EQ(rig.console.row(), 18);
}

struct Bonus {
  int qualifications;
  float bonus;
};

TEST_F(Graduation, ThePartysCountEarnsAnUnannouncedBonus) {
  constexpr Bonus rows[] = {{0, 0},   {8, 0},   {9, 3},   {11, 3},  {12, 4},
                            {13, 4},  {14, 6},  {16, 7},  {18, 7},  {19, 10}, {36, 10}};
  for (const Bonus& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.qualifications << " qualifications");
    testing::GameRig fresh;
    load_catalogue(fresh.game);
    // Spread over the party, six courses each at most, as a term allows.
    for (int n = 0; n < row.qualifications; ++n) fresh.grant(1 + n / 6, {1 + n % 6});
    fresh.state().score = 2.5f;

    show_graduation(fresh.game);

    EXPECT_FLOAT_EQ(fresh.state().score, 2.5f + row.bonus);
    // Nothing follows the list but its empty line.
    EXPECT_TRUE(row_is(fresh.screen(), 17, ""));
    EXPECT_TRUE(row_is(fresh.screen(), 18, ""));
    EXPECT_EQ(fresh.console.row(), 18);
  }
}

TEST_F(Graduation, EndsWithTheTimedPause) {
  rig.grant(bob, {floating});
  const double before = rig.clock.elapsed_total();
  show_graduation(rig.game);
  // One pause in the banner, one after the list.
  EXPECT_GE(rig.clock.elapsed_total() - before, 4.0);
  EXPECT_EQ(rig.keys.keys_taken(), 0u);
}

}  // namespace
}  // namespace vorn
