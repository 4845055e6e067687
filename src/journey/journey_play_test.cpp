// A scripted journey from the end of the graduation: the gorge, then the approach run of
// eight encounters to its closing Space wait.
#include <gtest/gtest.h>

#include "console/key.h"
#include "testing/journey_testing.h"
#include "journey/obstacle_run.h"
#include "journey/route.h"
#include "testing/rig.h"
#include "testing/screen_checks.h"

namespace vorn {
namespace {

using namespace testing;

double approach(int k) { return pick(k, 15); }

TEST(JourneyPlay, FromTheGraduationThroughTheGorgeToTheCastleGate) {
  GameRig rig;
  GameState& state = rig.state();
  const Screen& screen = rig.screen();
  rig.grant(ann, {super_strength, knife});
  rig.grant(bob, {magic_code, lock_pick});
  rig.grant(cy, {wheel_of_fire, floating});
  rig.grant(dee, {invisible, incantation});
  rig.grant(flo, {knife});
  state.score = 0;
  rig.draws.set_then(std::nullopt);

  // The gorge: 9 for Ann's strength, 9 for each knife, 4 for Dee's invisibility.
  rig.keys.press(key::space).line("1").press(key::space);
  rig.draws.add(pick(31, 100)).add(pick(32, 100)).add_pick(1, 2).add_pick(ed, 6);
  rig.draws.add(pick(1, 100));

  take_journey(rig.game);

  const std::vector<std::string> journey = rows_of(after_route_briefing({
      "Which route (1-3):1",
      "",
      "Your band set off....",
      "In the 1st part of the gorge they pass without incident.",
      "In the 2nd part of the gorge they are attacked!!",
      "Ed injured!",
      "In the 3rd part of the gorge they pass without incident.",
      "",
      "MERLIN: A good performance.",
      "",
      "Press [SPACE]",
      "",
  }));
  EXPECT_EQ(rows(screen, 1, static_cast<int>(journey.size())), journey) << dump(screen);
  EXPECT_TRUE(colours_are(screen, 14, paint("Ed injured!", '4')));
  EXPECT_TRUE(colours_are(screen, 15, paint(journey[14], '8')));
  EXPECT_TRUE(colours_are(screen, 17, paint("MERLIN: A good performance.", 'd')));
  EXPECT_EQ(state.party[ed].stamina, 0);
  EXPECT_FLOAT_EQ(state.score, 4);

  // The approach run, encounter by encounter: pool draws, scene draws, choices.
  rig.draws.add(approach(4));                                      // guard: Dee sneaks past
  rig.draws.add(approach(15)).add_pick(flo, 6);                    // bramble holds Flo
  rig.draws.add(approach(14)).add(pick(40, 100));                  // pyramid
  rig.draws.add(approach(4)).add(approach(9)).add_pick(ed, 6);     // guard again: redrawn
  rig.draws.add(approach(13)).add_pick(ed, 6).add_pick(bob, 6);    // the dead are not hurt
  rig.draws.add(approach(6));                                      // darkness
  rig.draws.add(approach(3));                                      // wooden door
  rig.draws.add(approach(1)).add_pick(1, 7);                       // the incantation fails
  rig.keys.line("4");
  rig.keys.line("1");
  rig.keys.line("5").line("2");
  rig.keys.line("5").line("5");
  rig.keys.line("1");
  rig.keys.line("3");
  rig.keys.line("5").line("2");  // Ed is dead by now
  rig.keys.line("4").line("3");
  rig.keys.press(key::space);

  run_obstacles(rig.game, RunKind::approach);

  const std::string rocks =
      "There is a pile of fallen rocks in front,blocking the way.Who do you choose to get round "
      "this problem?";
  const std::vector<std::string> living = {" 1 . Ann", " 2 . Bob", " 3 . Cy", " 4 . Dee",
                                           " 6 . Flo"};
  std::vector<std::string> last = {"", rocks};
  last.insert(last.end(), living.begin(), living.end());
  last.insert(last.end(), {"? 4", "Dee calls up the INCANTATION....", "it fails.",
                           "Dee is not able to do anything.", "Try someone else.", "", rocks});
  last.insert(last.end(), living.begin(), living.end());
  last.insert(last.end(), {"? 3", "He uses FLOATING to get you over.", "", "", "Press [SPACE]"});
  const std::vector<std::string> end = rows_of(last);
  EXPECT_EQ(last_rows(rig.console, 23),
            std::vector<std::string>(end.end() - 23, end.end()))
      << dump(screen);
  EXPECT_TRUE(colours_are(screen, 24 - 1, paint("Press [SPACE]", '7')));

  EXPECT_TRUE(state.party[ed].dead);
  EXPECT_EQ(state.party[bob].stamina, 1);
  EXPECT_EQ(state.failed_obstacles, 1);
  // Route 4; guard 2, bramble 2, pyramid 1.5, wire 0, gas room 1.5, darkness 2, door 2,
  // rocks 1.5.
  EXPECT_FLOAT_EQ(state.score, 4 + 2 + 2 + 1.5f + 0 + 1.5f + 2 + 2 + 1.5f);
  EXPECT_EQ(rig.draws.draws_left(), 0u);
  EXPECT_EQ(rig.keys.keys_left(), 0u);
}

}  // namespace
}  // namespace vorn
