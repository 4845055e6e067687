// The protocol every scene follows: two tries, the failure, the prisoner, the set-up that
// holds for both tries, and a party that dies inside a scene.
#include "journey/scene_protocol.h"

#include <gtest/gtest.h>

#include "testing/scene_testing.h"
#include "results/final_assessment.h"

namespace vorn {
namespace {

using namespace testing;

// The score starts at 10, set after the base set-up so that this value stands. The tests can then
// tell a scene that earns nothing, which leaves 10, from one that pays, such as the metal door's
// 10.5.
struct SceneProtocol : JourneyTest {
  void SetUp() override {
    JourneyTest::SetUp();
    state.score = 10;
  }
};

// Ann answers both tries without a course that helps, so the whole exchange appears twice: text,
// list, reply and refusal. Only the first refusal is followed by "Try someone else."; the second
// leads straight to the failure, whose injury uses the one queued pick, Cy out of 6.
TEST_F(SceneProtocol, ASceneFailedTwiceSaysTrySomeoneElseOnceThenItsFailure) {
  rig.keys.line("1").line("1");
  rig.draws.add_pick(cy, 6);

  play_scene(rig.game, scene(SceneId::oil_tanker));

  const std::vector<std::string> expected = {
      "",
      "An oil tanker comes charging at you! Who can save you?",
      " 1 . Ann", " 2 . Bob", " 3 . Cy", " 4 . Dee", " 5 . Ed", " 6 . Flo",
      "? 1",
      "Ann is not able to do anything.",
      "Try someone else.",
      "",
      "An oil tanker comes charging at you! Who can save you?",
      " 1 . Ann", " 2 . Bob", " 3 . Cy", " 4 . Dee", " 5 . Ed", " 6 . Flo",
      "? 1",
      "Ann is not able to do anything.",
      "Sorry, you've failed this obstacle! Your adventurers get sent flying!",
      "Cy injured!",
  };
  EXPECT_EQ(rows(screen, 1, 23), expected) << dump(screen);
  EXPECT_EQ(rig.console.row(), 24);
  // The vector counts from 0 and the screen from 1, so expected[21] is row 22, the failure
  // message. It is dark grey, the injury below it is red, and the console must be back to dark
  // grey afterwards.
  EXPECT_TRUE(colours_are(screen, 22, paint(expected[21], '8')));
  EXPECT_TRUE(colours_are(screen, 23, paint("Cy injured!", '4')));
  EXPECT_EQ(rig.console.colour(), Colour::dark_grey);
  EXPECT_EQ(state.party[cy].stamina, 1);
  EXPECT_EQ(state.failed_obstacles, 1);
  // 2 marks an encounter failed on both tries. It goes with one more failed obstacle and an
  // unchanged score: failing costs stamina here, not points.
  EXPECT_EQ(state.attempt_state, 2);
  EXPECT_FLOAT_EQ(state.score, 10);
}

// Ann uses up the first try and Bob solves the door on the second. The check's score is still
// paid, 10 + 0.5 = 10.5, attempt_state stops at 1, and no failed obstacle is counted.
TEST_F(SceneProtocol, TheBestWayOnTheSecondTryStillEarnsItsHalfPoint) {
  rig.grant(bob, {lock_pick});
  rig.keys.line("1").line("2");

  play_scene(rig.game, scene(SceneId::metal_door));

  EXPECT_EQ(last_rows(rig.console, 2),
            (Rows{"? 2", "He LOCK PICKs the door."}));
  EXPECT_EQ(state.attempt_state, 1);
  EXPECT_FLOAT_EQ(state.score, 10.5f);
  EXPECT_EQ(state.failed_obstacles, 0);
}

// One row of the failure table. An empty draws list means the scene must run without a queued
// draw, and stamina holds adventurer and final value pairs for those whom the scene has hurt.
struct FailureCase {
  SceneId scene;
  std::vector<double> draws{};       // set-up, tries and failure injuries
  std::vector<std::string> failure;  // after Ann's second "not able" line
  std::vector<std::pair<int, int>> stamina{};
};

// An ordinary injury costs one point and leaves 1 here, so each starts with 2. Not every pick is
// an injury: the pyramid's 50 of 100 is the scene's roll, and the ice block's Flo is the prisoner,
// who ends unhurt. The bramble's single pick serves as both prisoner and victim. The guardsmen use
// one draw of 5 on each try before Dee is picked, and her injury costs two, 2 to 0, which she
// survives. Ed's two injuries at the dragon cage cost three together, 2 to -1, and kill him.
const FailureCase failure_cases[] = {
    {SceneId::fallen_rocks, {},
     {"Sorry, you've failed this obstacle! Your adventurers get take ages to move the rocks."}},
    {SceneId::giant_troll, {pick(bob, 6)},
     {"Sorry, you've failed this obstacle! Your adventurers get chased around by the Troll.",
      "Bob injured!"},
     {{bob, 1}}},
    {SceneId::wooden_door, {pick(cy, 6)},
     {"Sorry, you've failed this obstacle! Your adventurers hurt their shoulders charging at "
      "the door.",
      "Cy injured!"},
     {{cy, 1}}},
    {SceneId::guard, {pick(dee, 6)},
     {"Sorry, you've failed this obstacle! Your adventurers get spotted by the guard.",
      "Dee injured!"},
     {{dee, 1}}},
    {SceneId::evil_wizard, {pick(ed, 6)},
     {"Sorry, you've failed this obstacle! The wizard attacks your adventurers!", "Ed injured!"},
     {{ed, 1}}},
    {SceneId::darkness, {},
     {"Sorry, you've failed this obstacle! Your adventurers get covered in cobwebs from above!"}},
    {SceneId::pit_of_fire, {},
     {"Sorry, you've failed this obstacle! Your adventurers get burnt up!"}},
    {SceneId::spikes, {pick(flo, 6)},
     {"Sorry, you've failed this obstacle! Your adventurers get spiked!", "Flo injured!"},
     {{flo, 1}}},
    {SceneId::electric_wire, {pick(ann, 6)},
     {"Sorry, you've failed this obstacle! Your adventurers get electrocuted.", "Ann injured!"},
     {{ann, 1}}},
    {SceneId::oil_slick, {},
     {"Sorry, you've failed this obstacle! Your adventurers get covered in oil."}},
    {SceneId::rope_bridge_troll, {pick(bob, 6)},
     {"Sorry, you've failed this obstacle! Your adventurers get beaten up by the troll!",
      "Bob injured!"},
     {{bob, 1}}},
    {SceneId::boulder, {},
     {"Sorry, you've failed this obstacle! Your adventurers have to dig it away (yawn)."}},
    {SceneId::gas_room, {pick(cy, 6)},
     {"Sorry, you've failed this obstacle! Your adventurers get gassed!", "Cy injured!"},
     {{cy, 1}}},
    {SceneId::pyramid, {pick(50, 100)},
     {"Sorry, you've failed this obstacle! Your adventurers have to take the long way round."}},
    {SceneId::bramble, {pick(flo, 6)},
     {"Sorry, you've failed this obstacle! He pulls himself free - ouch.", "Flo injured!"},
     {{flo, 1}}},
    {SceneId::frog, {},
     {"Sorry, you've failed this obstacle! Your adventurers think the frog's disgusting!."}},
    {SceneId::man_in_the_way, {},
     {"Sorry, you've failed this obstacle! Your adventurers have to lift him away!"}},
    {SceneId::metal_door, {pick(dee, 6)},
     {"Sorry, you've failed this obstacle! Your adventurers wallop down the door.",
      "Dee injured!"},
     {{dee, 1}}},
    {SceneId::tree_roots, {}, {"Sorry, you've failed this obstacle!"}},
    {SceneId::long_drop, {},
     {"Sorry, you've failed this obstacle! Your adventurers fall down into a heap!"}},
    {SceneId::river, {}, {"Sorry, you've failed this obstacle! Your adventurers get VERY wet!"}},
    {SceneId::chain_saw, {},
     {"Sorry, you've failed this obstacle! Your adventurers fall down into a heap!"}},
    {SceneId::tiger, {pick(ed, 6)},
     {"Sorry, you've failed this obstacle! Boy do your adventurers run!", "Ed injured!"},
     {{ed, 1}}},
    {SceneId::ice_block, {pick(flo, 6)},
     {"Sorry, you've failed this obstacle! You wait until he's thawed."}},
    {SceneId::oil_tanker, {pick(bob, 6)},
     {"Sorry, you've failed this obstacle! Your adventurers get sent flying!", "Bob injured!"},
     {{bob, 1}}},
    {SceneId::thief, {pick(cy, 6)},
     {"Sorry, you've failed this obstacle! Your adventurers get beaten up by the troll!",
      "Cy injured!"},
     {{cy, 1}}},
    {SceneId::guardsmen, {pick(1, 5), pick(2, 5), pick(dee, 6)},
     {"Sorry, you've failed this obstacle!  Your adventurers get beaten up!", "Dee injured!"},
     {{dee, 0}}},
    {SceneId::dragon_cage, {pick(ed, 6), pick(ed, 6)},
     {"Sorry, you've failed this obstacle! Your adventurers get scorched!", "Ed injured!",
      "Ed injured!", "Ed is dead!"},
     {{ed, -1}}},
};

// A plain TEST with a new rig for each row, so that no stamina, score, key or draw carries over
// from one scene to the next. Ann is chosen twice in each scene, and the trace shows the row's
// first failure line when a check breaks.
TEST(SceneFailures, EachSceneFailedTwiceByAnAdventurerWithNoUsefulCourse) {
  for (const FailureCase& c : failure_cases) {
    SCOPED_TRACE(c.failure.front());
    GameRig rig;
    GameState& state = rig.state();
    // Draws are handed out in the order listed, so a row must keep the scene's own order: set-up
    // first, then the tries, then the failure.
    for (double draw : c.draws) rig.draws.add(draw);
    rig.draws.set_then(std::nullopt);
    rig.keys.line("1").line("1");
    state.score = 10;

    play_scene(rig.game, scene(c.scene));

    // Messages are turned into screen rows before they are counted, because a long one wraps: the
    // fallen rocks failure has 85 characters and takes two rows. Ann's refusal goes in front
    // afterwards, as a row of its own.
    std::vector<std::string> expected = rows_of(c.failure);
    expected.insert(expected.begin(), "Ann is not able to do anything.");
    EXPECT_EQ(last_rows(rig.console, static_cast<int>(expected.size())), expected)
        << dump(rig.screen());
    EXPECT_EQ(state.failed_obstacles, 1);
    EXPECT_EQ(state.attempt_state, 2);
    EXPECT_FLOAT_EQ(state.score, 10);
    expect_staminas(state, c.stamina);
    // Nothing may be left over: a scene that skipped a roll or an injury would leave its draw in
    // the queue even if the text matched.
    EXPECT_EQ(rig.draws.draws_left(), 0u);
  }
}

// The prisoner is chosen in the set-up, which is not repeated for the second try. He is missing
// from the list while the others keep their numbers, so 4 is still Dee, and typing his number only
// brings the question back without using up the try.
TEST_F(SceneProtocol, ThePrisonerStaysTrappedAndUnlistedOnTheSecondTry) {
  // Zero is still alive; the single injury at the failure takes Cy to -1, which is death.
  state.party[cy].stamina = 0;
  // Cy's number is refused on both tries; the bramble then hurts and kills him.
  rig.keys.line("3").line("1").line("3").line("2");
  rig.draws.add_pick(cy, 6);

  play_scene(rig.game, scene(SceneId::bramble));

  const std::vector<std::string> second_try = {
      "Try someone else.",
      "",
      "Cy becomes snared by an evil bramble!! Who can save him?",
      " 1 . Ann", " 2 . Bob", " 4 . Dee", " 5 . Ed", " 6 . Flo",
      "? 3",
      "? 2",
      "Bob is not able to do anything.",
      "Sorry, you've failed this obstacle! He pulls himself free - ouch.",
      "Cy injured!",
      "Cy is dead!",
  };
  EXPECT_EQ(last_rows(rig.console, static_cast<int>(second_try.size())), second_try)
      << dump(screen);
  // The prisoner remains recorded after the scene is over, even though he has died.
  EXPECT_EQ(state.trapped, cy);
  EXPECT_TRUE(state.party[cy].dead);
  EXPECT_EQ(rig.draws.draws_left(), 0u);  // the prisoner is picked once
}

// The roll is made once for the encounter, so the single queued 66 decides for Ann and again for
// Bob. 66 is just too high for the lock pick: its check is futile, the message stands, and with no
// other check to help, Bob is also reported as not able to do anything.
TEST_F(SceneProtocol, PyramidsChanceHoldsForBothTries) {
  rig.grant(ann, {lock_pick});
  rig.grant(bob, {lock_pick});
  rig.keys.line("1").line("2");
  rig.draws.add_pick(66, 100);

  play_scene(rig.game, scene(SceneId::pyramid));

  EXPECT_EQ(last_rows(rig.console, 5),
            rows_of({"? 2", "He tries LOCK PICK - it fails.", "Bob is not able to do anything.",
                     "Sorry, you've failed this obstacle! Your adventurers have to take the long "
                     "way round."}))
      << dump(screen);
  EXPECT_EQ(state.attempt_state, 2);
}

// The other side of the limit: at 65 the same lock pick works. Ann holds no useful course and
// spends the first try, so Bob succeeds on the second and attempt_state is 1.
TEST_F(SceneProtocol, PyramidsChanceOf65LetsALockPickIn) {
  rig.grant(bob, {lock_pick});
  rig.keys.line("1").line("2");
  rig.draws.add_pick(65, 100);

  play_scene(rig.game, scene(SceneId::pyramid));

  EXPECT_EQ(last_rows(rig.console, 1), std::vector<std::string>{"LOCK PICK lets you in."});
  EXPECT_EQ(state.attempt_state, 1);
}

// The explosion is a futile check with effects: it hurts two adventurers, yet the try goes on to
// its refusal. Choosing Ann twice sets it off twice, so five picks are needed: Bob and Bob, Cy and
// Dee, then Ed for the failure.
TEST_F(SceneProtocol, GasRoomsExplosionHurtsOnBothTriesAndOnceMoreAtTheFailure) {
  rig.grant(ann, {wheel_of_fire});
  // With 1 point Bob survives the first injury at 0 and dies of the second at -1, both within the
  // first explosion.
  state.party[bob].stamina = 1;
  rig.keys.line("1").line("1");
  rig.draws.add_pick(bob, 6).add_pick(bob, 6).add_pick(cy, 6).add_pick(dee, 6).add_pick(ed, 6);

  play_scene(rig.game, scene(SceneId::gas_room));

  EXPECT_EQ(last_rows(rig.console, 6),
            (Rows{"WHEEL OF FIRE makes the gas explode!", "Cy injured!",
                  "Dee injured!", "Ann is not able to do anything.",
                  "Sorry, you've failed this obstacle! Your adventurers get gassed!",
                  "Ed injured!"}))
      << dump(screen);
  // Bob dies on the first try, above the six rows compared, so his line is looked for anywhere on
  // the screen.
  EXPECT_NE(row_starting(screen, "Bob is dead!"), 0);
  EXPECT_TRUE(state.party[bob].dead);
  EXPECT_EQ(state.party[bob].stamina, -1);
  EXPECT_EQ(state.party[cy].stamina, 1);
  EXPECT_EQ(state.party[dee].stamina, 1);
  EXPECT_EQ(state.party[ed].stamina, 1);
  EXPECT_EQ(rig.draws.draws_left(), 0u);
}

// The deaths do not stop the scene at once. The refusal, "Try someone else." and the scene's text
// still appear; the game ends where the list of adventurers would come, so one typed reply is
// enough.
TEST_F(SceneProtocol, APartyWipedOutOnTheFirstTryEndsTheGameAtTheSecondChoice) {
  // Only Ann and Bob are left alive, each at 0, so the two injuries of one explosion wipe out the
  // party.
  for (int a = cy; a <= flo; ++a) state.party[a].dead = true;
  state.party[ann].stamina = 0;
  state.party[bob].stamina = 0;
  rig.grant(ann, {wheel_of_fire});
  rig.keys.line("1");
  rig.draws.add_pick(ann, 6).add_pick(bob, 6);

  EXPECT_THROW(play_scene(rig.game, scene(SceneId::gas_room)), FailureEnding);

  const std::vector<std::string> expected = rows_of({
      "WHEEL OF FIRE makes the gas explode!",
      "Ann injured!",
      "Ann is dead!",
      "Bob injured!",
      "Bob is dead!",
      "Ann is not able to do anything.",
      "Try someone else.",
      "",
      "Having entered a room you notice the doors slam shut behind you and a hissing sound! "
      "Who can save you?",
      "",
      "MERLIN: Oh dear.It seems to me as if you failed.That is not good news for anyone!",
  });
  EXPECT_EQ(last_rows(rig.console, static_cast<int>(expected.size())), expected)
      << dump(screen);
  // The second try had already begun, hence 1. The exception leaves the scene before its failure
  // is played, so no failed obstacle is counted.
  EXPECT_EQ(state.attempt_state, 1);
  EXPECT_EQ(state.failed_obstacles, 0);
}

}  // namespace
}  // namespace vorn
