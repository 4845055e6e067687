// Injuries, deaths and party checks: the death rule below 0, the red announcements, and
// the check that tells the deaths nobody announced.
#include "journey/casualties.h"

#include <gtest/gtest.h>

#include <functional>

#include "testing/journey_testing.h"
#include "results/final_assessment.h"
#include "testing/rig.h"
#include "testing/screen_checks.h"

namespace vorn {
namespace {

using namespace testing;

struct Casualties : JourneyTest {};

// One hurt, with Cy's condition before it and the rows, stamina and dead flag expected after it.
struct HurtCase {
  std::string name;
  int stamina_before;
  bool dead_before;
  int extra_injury;
  std::function<void(Game&)> hurt;  // Cy is the one hurt; injure_random draws him
  std::vector<std::string> lines;
  int stamina;
  bool dead;
};

// The harsher case shows the sum: 1 + extra_injury is 2, so a stamina of 1 drops to -1 and Cy
// dies, where the plain case stops at 0.
TEST(CasualtyOperations, LoseStaminaAndDieBelowNought) {
  const HurtCase cases[] = {
      {"injure at 1", 1, false, 0, [](Game& g) { injure(g, cy); }, {"Cy injured!"}, 0, false},
      {"injure at 0", 0, false, 0, [](Game& g) { injure(g, cy); },
       {"Cy injured!", "Cy is dead!"}, -1, true},
      {"injure_badly at 4", 4, false, 0, [](Game& g) { injure_badly(g, cy); },
       {"Cy badly injured!"}, 2, false},
      {"injure_badly at 1", 1, false, 0, [](Game& g) { injure_badly(g, cy); },
       {"Cy badly injured!", "Cy is dead!"}, -1, true},
      {"injure_random at 1", 1, false, 0, [](Game& g) { injure_random(g); }, {"Cy injured!"}, 0,
       false},
      {"injure_random harsher at 1", 1, false, 1, [](Game& g) { injure_random(g); },
       {"Cy injured!", "Cy is dead!"}, -1, true},
      {"injure of the dead", -1, true, 0, [](Game& g) { injure(g, cy); }, {"Cy injured!"}, -2,
       true},
  };
  for (const HurtCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameRig rig;
    GameState& state = rig.state();
    state.party[cy].stamina = c.stamina_before;
    state.party[cy].dead = c.dead_before;
    state.extra_injury = c.extra_injury;
    // Queued for every case, though only the injure_random ones take it; the others name Cy
    // themselves, so leftover draws are not checked.
    rig.draws.add_pick(cy, 6);
    rig.console.clear_screen();
    rig.console.set_colour(Colour::dark_grey);

    c.hurt(rig.game);

    EXPECT_EQ(rows(rig.screen(), 1, static_cast<int>(c.lines.size())), c.lines);
    int row = 1;
    // The death row is red too, because hurt returns to dark grey only at its end.
    for (const std::string& line : c.lines)
      EXPECT_TRUE(colours_are(rig.screen(), row++, paint(line, '4')));
    EXPECT_EQ(rig.console.colour(), Colour::dark_grey);
    EXPECT_EQ(state.party[cy].stamina, c.stamina);
    EXPECT_EQ(state.party[cy].dead, c.dead);
  }
}

TEST_F(Casualties, TheRandomPickPassesOverTheDead) {
  state.party[ann].dead = true;
  state.party[dee].dead = true;
  // Five draws for two calls: injure_random passes over Ann and Dee and stops at Ed, then
  // pick_trapped passes over Ann again and stops at Bob.
  rig.draws.add_pick(ann, 6).add_pick(dee, 6).add_pick(ed, 6).add_pick(ann, 6).add_pick(bob, 6);

  injure_random(rig.game);
  pick_trapped(rig.game);

  EXPECT_EQ(state.party[ed].stamina, 1);
  EXPECT_EQ(state.trapped, bob);
  EXPECT_EQ(rows(screen, 1, 2), (Rows{"Ed injured!", ""}));
}

TEST_F(Casualties, InjureRandomWithNobodyAliveDoesNothing) {
  for (int a = 1; a <= party_size; ++a) state.party[a].dead = true;

  injure_random(rig.game);

  // The call must return before drawing, since no draw could ever find a living adventurer.
  EXPECT_EQ(rig.draws.draws_taken(), 0u);
  EXPECT_EQ(rig.console.row(), 1);
  EXPECT_EQ(rig.console.colour(), Colour::dark_grey);
}

TEST_F(Casualties, ThePartyCheckAnnouncesAnUnannouncedDeathOnce) {
  state.party[bob].stamina = -3;  // taken without an injury, as by the bog
  state.party[ed].dead = true;

  check_party(rig.game);
  // The second call finds Bob already marked, so row 2 stays blank. The count starts again from 0:
  // six less Bob and Ed is 4 both times.
  check_party(rig.game);

  EXPECT_EQ(rows(screen, 1, 2), (Rows{"Bob is dead!", ""}));
  EXPECT_TRUE(colours_are(screen, 1, paint("Bob is dead!", '4')));
  EXPECT_TRUE(state.party[bob].dead);
  EXPECT_EQ(state.living_count, 4);
  EXPECT_EQ(rig.console.colour(), Colour::dark_grey);
}

TEST_F(Casualties, ThePartyCheckWithNobodyAliveTakesTheFailureEnding) {
  // Flo is the last one not marked dead, so check_party itself has to find her death.
  for (int a = 1; a <= party_size; ++a) state.party[a].dead = a != flo;
  state.party[flo].stamina = -1;

  EXPECT_THROW(check_party(rig.game), FailureEnding);

  // Her death is announced before the ending is thrown, so the row is there to read afterwards.
  EXPECT_EQ(rows(screen, 1, 2), (Rows{"Flo is dead!", ""}));
  EXPECT_EQ(state.living_count, 0);
}

}  // namespace
}  // namespace vorn
