// The adventurers' abilities come from the draws in a fixed order; the catalogue from its table.
#include <gtest/gtest.h>

#include "school/party.h"
#include "testing/rig.h"

namespace vorn {
namespace {

// What one adventurer draws and the abilities that must come of it; his physique is the first pick
// itself.
struct Abilities {
  int physique_pick, gift_pick, handicap_pick;  // the three draws, in draw order
  int stamina, intellect;
};

// One row for each adventurer, in party order. Physique 5 and 6 lie on either side of the first
// stamina step, 9 and 10 of the second; the first row's intellect is 1 + 100 - 70 = 31.
TEST(GenerateParty, DrawsPhysiqueThenBothIntellectDrawsAdventurerByAdventurer) {
  constexpr Abilities rows[] = {
      // physique 75-draw 70-draw  stamina intellect
      {5, 1, 70, 2, 31},    // the lowest intellect
      {6, 75, 1, 3, 174},   // the highest
      {9, 40, 30, 3, 110},
      {10, 1, 1, 4, 100},
      {1, 70, 5, 2, 165},
      {7, 3, 60, 3, 43},
  };
  testing::GameRig rig;
  for (const Abilities& row : rows)
    rig.draws.add_pick(row.physique_pick, 10)
        .add_pick(row.gift_pick, 75)
        .add_pick(row.handicap_pick, 70);
  rig.draws.set_then(std::nullopt);

  generate_party(rig.game);

  // Six adventurers with three draws each use up all eighteen picks.
  EXPECT_EQ(rig.draws.draws_left(), 0u);
  for (int a = 1; a <= party_size; ++a) {
    const Abilities& row = rows[a - 1];
    const Adventurer& adventurer = rig.state().party[a];
    EXPECT_EQ(adventurer.physique, row.physique_pick) << "adventurer " << a;
    EXPECT_EQ(adventurer.stamina, row.stamina) << "adventurer " << a;
    EXPECT_EQ(adventurer.intellect, row.intellect) << "adventurer " << a;
  }
}

TEST(LoadCatalogue, LoadsTheEightCoursesInCourseNumberOrder) {
  testing::GameRig rig;
  load_catalogue(rig.game);
  const auto& catalogue = rig.state().catalogue;
  // The empty first name takes index 0, so that a course's number is also its index here.
  const char* names[] = {"",      "Magic Code",    "Super Strength", "Invisible", "Floating",
                         "Knife", "Wheel of Fire", "Lock Pick",      "Incantation"};
  for (int c = 1; c <= course_total; ++c) EXPECT_EQ(catalogue[c].name, names[c]);
  // Looking courses up by their named numbers also checks that those constants agree with the
  // order of the table.
  EXPECT_EQ(catalogue[knife].days, 2);
  EXPECT_EQ(catalogue[knife].physique_required, 6);
  EXPECT_EQ(catalogue[knife].intellect_required, 65);
  EXPECT_EQ(catalogue[incantation].days, 6);
  EXPECT_EQ(catalogue[incantation].physique_required, 3);
  EXPECT_EQ(catalogue[incantation].intellect_required, 130);
  EXPECT_EQ(catalogue[magic_code].days, 4);
  EXPECT_EQ(catalogue[magic_code].intellect_required, 100);
}

TEST(LoadCatalogue, StartsEveryGameWithoutQualificationsOrHolders) {
  testing::GameRig rig;
  // Filled with ones first, so the zeros found afterwards can only come from the loading.
  for (auto& row : rig.state().qualifications) row.fill(1);
  for (Course& course : rig.state().catalogue) course.holders = 4;

  load_catalogue(rig.game);

  // Starts at 0, since the whole table is reset; the holders below start at 1, because loading
  // leaves catalogue entry 0 alone and it keeps its 4.
  for (int c = 0; c <= course_total; ++c)
    for (int a = 0; a <= party_size; ++a)
      EXPECT_EQ(rig.state().qualifications[c][a], 0) << "course " << c << ", adventurer " << a;
  for (int c = 1; c <= course_total; ++c) EXPECT_EQ(rig.state().catalogue[c].holders, 0);
}

}  // namespace
}  // namespace vorn
