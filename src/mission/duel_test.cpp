// The duel: two full turns of every attack the fighters know, then death or revenge.
#include "mission/duel.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"
#include "journey/casualties.h"
#include "testing/phase_test.h"
#include "testing/screen_checks.h"

namespace vorn {
namespace {

using namespace testing;

// Holding all of these makes all five attacks and uses 8 draws: one each for the dodge and the
// punch, two each for the other three.
const std::vector<int> every_attack_course = {invisible,     floating,    super_strength, knife,
                                              wheel_of_fire, incantation};

// Ann takes the first turn and Bob the second. The score starts at 20, so a victory shows as 30
// and a defeat as 20.
struct Duel : PhaseTest {
  void SetUp() override {
    PhaseTest::SetUp();  // exactly the scripted draws, no more
    state.fighter_1 = ann;
    state.fighter_2 = bob;
    state.score = 20;
  }

  // Adds to the courses already held, so tests that loop over cases clear the qualifications
  // before each call.
  void grant(int fighter, const std::vector<int>& courses) {
    for (int c : courses) rig.grant(fighter, {c});
  }
  // The numbers are handed out in the order given: Ann's attacks in table order first, then Bob's.
  void draws(const std::vector<double>& rs) {
    for (double r : rs) rig.draws.add(r);
  }
  // Plays the whole duel. The checks at the end catch an attack that was left out, since its
  // scripted draws would remain.
  void fight() {
    rig.keys.press(key::enter).press(key::space);  // the space wait passes over Enter
    fight_villain(rig.game);
    EXPECT_EQ(rig.keys.keys_left(), 0u);
    EXPECT_EQ(rig.draws.draws_left(), 0u);
  }
};

// One row of the turn table. With every draw 0 an attack takes just its base, so energy_after is
// 100 less the bases: incantation and knife leave 100 - 20 - 10 = 70, and floating without
// invisible takes nothing.
struct TurnCase {
  std::vector<int> courses;
  std::vector<std::string> attacks;  // the text after the name, in order
  int draws;
  float energy_after;  // with every draw 0
};

TEST_F(Duel, ATurnMakesEveryAttackWhoseCoursesAreAllHeld) {
  const std::string dodge = " becomes INVISIBLE and FLOATs around to dodge the Doctor!";
  const std::string punch = " uses SUPER STRENGTH to punch the Doctor!";
  const std::string stab = " stabs the Doctor with his KNIFE";
  const std::string wheel = " uses WHEEL OF FIRE to attack Dr.Vorn!";
  const std::string throws = " uses INCANTATION to throw Dr.Vorn round the room!";
  const TurnCase cases[] = {
      {{}, {}, 0, 100},
      {{invisible}, {}, 0, 100},
      {{floating, magic_code, lock_pick}, {}, 0, 100},
      {{invisible, floating}, {dodge}, 1, 99},
      {{super_strength}, {punch}, 1, 95},
      {{knife}, {stab}, 2, 90},
      {{wheel_of_fire}, {wheel}, 2, 85},
      {{incantation}, {throws}, 2, 80},
      {{incantation, knife, floating}, {stab, throws}, 4, 70},
      {every_attack_course, {dodge, punch, stab, wheel, throws}, 8, 49},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.attacks.size() << " attacks, " << c.draws << " draws");
    state.qualifications = {};
    grant(ann, c.courses);
    for (int i = 0; i < c.draws; ++i) rig.draws.add(0.0);
    // Set by hand because duel_turn carries on from the energy it finds; only fight_villain resets
    // it.
    state.villain_energy = 100;
    rig.console.clear_screen();
    const double start = rig.clock.elapsed_total();
    duel_turn(rig.game, ann);
    EXPECT_EQ(rig.draws.draws_left(), 0u);
    EXPECT_EQ(state.villain_energy, c.energy_after);
    // The two spaces before 100 are the one that ends the opening text and the one printed in
    // front of a number that is not negative.
    EXPECT_TRUE(row_is(screen, 1, "Vorn has  100 % energy left!"));
    int row = 2;
    for (const std::string& attack : c.attacks) {
      EXPECT_TRUE(row_is(screen, row++, "Ann" + attack));
      ++row;  // the villain's reply
    }
    // An empty row straight after the last reply shows that no further attack was made.
    EXPECT_TRUE(row_is(screen, row, ""));
    // One pause follows the opening line, one follows each attack and one closes the turn, at 2
    // seconds each. A turn with no attacks therefore still takes 4 seconds.
    const double pauses = 2.0 * static_cast<double>(c.attacks.size() + 2);
    EXPECT_NEAR(rig.clock.elapsed_total() - start, pauses, 1e-9);
  }
}

TEST_F(Duel, EachLetterRIsAFreshDrawAndTheEnergyKeepsItsFraction) {
  grant(ann, every_attack_course);
  // Dodge 1+5(.5), punch 5+10(.25), stab 10+5(.5)+5(.75), wheel 15+10(.125)+5(.5),
  // incantation 20+10(.375)+10(.875): 78.5 in all.
  draws({0.5, 0.25, 0.5, 0.75, 0.125, 0.5, 0.375, 0.875});
  state.villain_energy = 100;
  duel_turn(rig.game, ann);
  // The attacks take 3.5, 7.5, 16.25, 18.75 and 32.5. The draws are sums of a few powers of two,
  // so single precision holds every step exactly and the test can ask for equality.
  EXPECT_EQ(state.villain_energy, 21.5f);
  EXPECT_EQ(rig.draws.draws_left(), 0u);
  const std::string_view rows[] = {
      "Vorn has  100 % energy left!",
      "Ann becomes INVISIBLE and FLOATs around to dodge the Doctor!",
      "DR VORN: Grr!",
      "Ann uses SUPER STRENGTH to punch the Doctor!",
      "DR VORN: Oof!",
      "Ann stabs the Doctor with his KNIFE",
      "DR VORN: Ouch!",
      "Ann uses WHEEL OF FIRE to attack Dr.Vorn!",
      "DR VORN: NYeeps!",
      "Ann uses INCANTATION to throw Dr.Vorn round the room!",
      "DR VORN: Waaaaa!",
  };
  EXPECT_TRUE(rows_are(screen, 1, rows));
  EXPECT_TRUE(colours_are(screen, 1, paint(rows[0], '7')));
  EXPECT_TRUE(colours_are(screen, 4, paint(rows[3], '9')));
  EXPECT_TRUE(colours_are(screen, 5, paint(rows[4], '8')));
}

// A draw just below 1 that single precision would round up to 1 must not let an attack of
// one draw reach the bound it stays under.
TEST_F(Duel, AnAttackOfOneDrawStaysBelowItsBound) {
  // The bound is the base plus the full spread: 1 + 5 for the dodge and 5 + 10 for the punch.
  struct Case {
    std::vector<int> courses;
    float bound;
  };
  const Case cases[] = {{{invisible, floating}, 6}, {{super_strength}, 15}};
  for (const Case& c : cases) {
    // The first draw lies halfway between 1 and the largest float below it, and a plain conversion
    // to float rounds that tie up to 1. The second is the largest double below 1.
    for (const double drawn : {1 - 0x1.0p-25, std::nextafter(1.0, 0.0)}) {
      SCOPED_TRACE(::testing::Message() << "bound " << c.bound << ", draw " << drawn);
      state.qualifications = {};
      grant(ann, c.courses);
      draws({drawn});
      state.villain_energy = 0;  // no rounding of a larger energy in the way
      duel_turn(rig.game, ann);
      EXPECT_GT(state.villain_energy, -c.bound);
      // The damage must also come close to the bound, so a conversion that cut large draws down
      // too far would fail here.
      EXPECT_LT(state.villain_energy, -c.bound + 1e-5f);
    }
  }
}

TEST_F(Duel, FightersWithoutAttacksLeaveHimAtAHundredAndAreSentUpInSmoke) {
  // Bob gets a stamina other than Ann's 2, so the checks below show that the revenge sets the dead
  // flags and leaves both stamina values as they were.
  state.party[bob].stamina = 0;
  const double start = rig.clock.elapsed_total();
  fight();
  const std::string_view rows[] = {
      "Next, face Dr.Vorn himself!",
      "",
      "Vorn has  100 % energy left!",
      "Vorn has  100 % energy left!",
      "Dr.Vorn has  100 % energy left!",
      "DR VORN: You didn't finish me,Ann and Bob so I'LL finish YOU!!!!",
      "",
      "Doctor Vorn has just sent them up in smoke.",
      "",
      "",
      "Press [SPACE]",
  };
  EXPECT_TRUE(rows_are(screen, 1, rows));
  EXPECT_TRUE(colours_are(screen, 1, paint(rows[0], '8')));
  EXPECT_TRUE(colours_are(screen, 5, paint(rows[4], '7')));
  EXPECT_TRUE(colours_are(screen, 6, paint(rows[5], '8')));
  EXPECT_TRUE(colours_are(screen, 8, paint(rows[7], '8')));
  // Two turns of two pauses, the final line's pause and the revenge's pause.
  EXPECT_NEAR(rig.clock.elapsed_total() - start, 12.0, 1e-9);
  EXPECT_EQ(state.villain_energy, 100);
  EXPECT_EQ(state.score, 20);
  EXPECT_TRUE(state.party[ann].dead);
  EXPECT_TRUE(state.party[bob].dead);
  EXPECT_EQ(state.party[ann].stamina, 2);
  EXPECT_EQ(state.party[bob].stamina, 0);
  for (int a = 3; a <= party_size; ++a) EXPECT_FALSE(state.party[a].dead);

  // Their deaths were told by the villain; the next party check adds nothing.
  const Screen before = screen;
  check_party(rig.game);
  EXPECT_EQ(screen, before);
  // The party check stays silent but still brings the count of the living up to date: 6 less the
  // two fighters.
  EXPECT_EQ(state.living_count, 4);
}

TEST_F(Duel, SevenTenthsLeftIsShownAsNothingAndKillsHim) {
  grant(ann, {knife, wheel_of_fire, incantation});
  grant(bob, {super_strength, wheel_of_fire, incantation});
  // Ann takes 10 + 15 + 20; Bob takes 5+10(.5), 15+10(.5)+5(0), 20+10(.43)+10(0).
  draws({0, 0, 0, 0, 0, 0, 0.5, 0.5, 0, 0.43, 0});
  // Ann leaves 55. Bob's attacks take 10, 20 and 24.3, which is 54.3 together, so 0.7 is left and
  // is floored to 0.
  fight();
  // The heading, an empty row and Ann's opening fill rows 1 to 3 and her three attacks with their
  // replies rows 4 to 9, so Bob's turn opens in row 10.
  EXPECT_TRUE(row_is(screen, 10, "Vorn has  55 % energy left!")) << testing::dump(screen);
  EXPECT_TRUE(row_is(screen, 17, "Dr.Vorn has  0 % energy left!"));
  EXPECT_TRUE(row_is(screen, 18, ""));
  EXPECT_TRUE(row_is(screen, 19, "Dr.Vorn is dead!!!"));
  EXPECT_TRUE(colours_are(screen, 19, paint("Dr.Vorn is dead!!!", 'e')));
  EXPECT_TRUE(row_is(screen, 22, "Press [SPACE]"));
  EXPECT_EQ(state.villain_energy, 0);
  EXPECT_EQ(state.score, 30);
  for (int a = 1; a <= party_size; ++a) EXPECT_FALSE(state.party[a].dead);
}

TEST_F(Duel, AFirstTurnBelowZeroMakesTheSecondOpenNegativeAndStillPlayFully) {
  grant(ann, every_attack_course);
  grant(bob, {super_strength});
  // 5.5 + 14 + 19 + 28.5 + 36.2 = 103.2 leaves -3.2; Bob's punch still lands.
  draws({0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.72, 0.5});
  fight();
  // Flooring goes downwards, so -3.2 is shown as -4. The minus sign takes the place of the space
  // that a positive number has in front.
  EXPECT_TRUE(row_is(screen, 14, "Vorn has -4 % energy left!")) << testing::dump(screen);
  EXPECT_TRUE(row_is(screen, 15, "Bob uses SUPER STRENGTH to punch the Doctor!"));
  // Bob's punch takes 10 and leaves -13.2. Only this closing line limits the energy at 0; the line
  // that opens a turn does not.
  EXPECT_TRUE(row_is(screen, 17, "Dr.Vorn has  0 % energy left!"));
  EXPECT_TRUE(row_is(screen, 19, "Dr.Vorn is dead!!!"));
  EXPECT_EQ(state.villain_energy, 0);
  EXPECT_EQ(state.score, 30);
}

TEST_F(Duel, ASurvivingVillainKeepsTheFloorOfHisEnergy) {
  // Ann has no attacks, so her turn prints only its opening row and the closing line comes as
  // early as row 7.
  grant(bob, {incantation});
  draws({0.5, 0.33});  // 20 + 5 + 3.3 leaves 71.7, which floors to 71
  fight();
  // The floored value is stored in the state as well as shown, so the fraction is gone after the
  // duel.
  EXPECT_EQ(state.villain_energy, 71);
  EXPECT_TRUE(row_is(screen, 7, "Dr.Vorn has  71 % energy left!")) << testing::dump(screen);
  EXPECT_TRUE(
      row_is(screen, 8, "DR VORN: You didn't finish me,Ann and Bob so I'LL finish YOU!!!!"));
}

TEST_F(Duel, ADeadFighterAttacksNormallyAndDiesAgainWithoutAStaminaChange) {
  // A turn looks at the fighter's courses and not at the dead flag, so Ann's knife still takes its
  // base of 10 and leaves 90. Her stamina of -1 must stay untouched by the second death.
  state.party[ann].dead = true;
  state.party[ann].stamina = -1;
  grant(ann, {knife});
  draws({0, 0});
  fight();
  EXPECT_TRUE(row_is(screen, 4, "Ann stabs the Doctor with his KNIFE")) << testing::dump(screen);
  EXPECT_EQ(state.villain_energy, 90);
  EXPECT_TRUE(state.party[ann].dead);
  EXPECT_EQ(state.party[ann].stamina, -1);
  EXPECT_TRUE(state.party[bob].dead);
}

}  // namespace
}  // namespace vorn
