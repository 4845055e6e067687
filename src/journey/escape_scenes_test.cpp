// Every check of the thirteen escape scenes, and the rules only they have: the burning
// roots, the guardsmen's draw on each try, the Princess's help.
#include <gtest/gtest.h>

#include "testing/scene_testing.h"

namespace vorn {
namespace {

using namespace testing;

// Has to stand above the table, whose rows copy it while the table is being built. The dragon cage
// rows write the call out in full, because there the outcome ends the same row and the two make
// one string.
const std::string calls = "Ann calls up the INCANTATION....";

// The guardsmen rows need the most care. Each begins with a draw out of 5, even where Ann holds no
// incantation: 3 or more raises the storm, 2 or less fails. With the incantation, super strength
// and the knife on a 2, the storm fails, super strength starts the fight and Cy drops from 2 to 1;
// the knife then starts no second fight in the same try. With the knife alone, the knife does
// start it. A fight never solves the scene. Draws must be listed in that order: the storm first,
// then whoever is hurt.
const CheckCase escape_cases[] = {
    // Frog: the Princess helps whoever is chosen.
    {.scene = SceneId::frog, .princess = true,
     .said = {"The Princess kisses the frog and it turns into a prince who walks away."},
     .score = 0.5f},
    {.scene = SceneId::frog, .princess = true, .courses = {super_strength},
     .said = {"The Princess kisses the frog and it turns into a prince who walks away."},
     .score = 0.5f},
    {.scene = SceneId::frog, .courses = {super_strength},
     .said = {"He uses SUPER STRENGTH to bash it away."}},
    {.scene = SceneId::frog, .courses = {wheel_of_fire},
     .said = {"The WHEEL OF FIRE burns up the frog."}},
    {.scene = SceneId::frog, .courses = {magic_code, knife}, .solved = false},

    // Man in the way: a lost draw says nothing.
    {.scene = SceneId::man_in_the_way, .courses = {magic_code},
     .said = {"The MAGIC CODE convinces the man that you're OK."}, .score = 0.5f},
    {.scene = SceneId::man_in_the_way, .courses = {knife},
     .said = {"He uses the KNIFE to stab him."}},
    {.scene = SceneId::man_in_the_way, .courses = {incantation}, .draws = {pick(2, 5)},
     .said = {calls, "The INCANTATION allows you through."}},
    {.scene = SceneId::man_in_the_way, .courses = {incantation}, .draws = {pick(1, 5)},
     .said = {calls}, .solved = false},

    // Metal door.
    {.scene = SceneId::metal_door, .courses = {lock_pick},
     .said = {"He LOCK PICKs the door."}, .score = 0.5f},
    {.scene = SceneId::metal_door, .princess = true,
     .said = {"The Princess opens the door-it wasn't locked!"}},
    {.scene = SceneId::metal_door, .courses = {magic_code}, .solved = false},

    // Tree roots; the Wheel of Fire has tests of its own below.
    {.scene = SceneId::tree_roots, .courses = {knife},
     .said = {"He uses the KNIFE to cut them."}, .score = 0.5f},
    {.scene = SceneId::tree_roots, .courses = {super_strength},
     .said = {"SUPER STRENGTH is good to bash through tree roots!"}},

    // Long drop.
    {.scene = SceneId::long_drop, .courses = {floating},
     .said = {"He FLOATS down it."}, .score = 0.5f},
    {.scene = SceneId::long_drop, .courses = {incantation},
     .said = {"The INCANTATION gets you down!"}},
    {.scene = SceneId::long_drop, .princess = true,
     .said = {"The Princess tears her dress up and makes a rope to get you all down."}},
    {.scene = SceneId::long_drop, .solved = false},

    // River: the Wheel of Fire earns the half point too.
    {.scene = SceneId::river, .courses = {floating},
     .said = {"He uses FLOATING to get you over."}, .score = 0.5f},
    {.scene = SceneId::river, .courses = {wheel_of_fire},
     .said = {"The WHEEL OF FIRE evaporates the water!!"}, .score = 0.5f},
    {.scene = SceneId::river, .courses = {incantation}, .draws = {pick(8, 8)},
     .said = {calls, "The INCANTATION gets rid of the water!"}},
    {.scene = SceneId::river, .courses = {incantation}, .draws = {pick(2, 8)},
     .said = {calls, "The INCANTATION gets rid of the water!"}},
    {.scene = SceneId::river, .courses = {incantation}, .draws = {pick(1, 8)},
     .said = {calls}, .solved = false},

    // Chain saw.
    {.scene = SceneId::chain_saw, .courses = {magic_code},
     .said = {"The MAGIC CODE reveals its off switch!"}, .score = 0.5f},
    {.scene = SceneId::chain_saw, .courses = {incantation},
     .said = {"The INCANTATION gets rid of it!"}},
    {.scene = SceneId::chain_saw, .princess = true, .courses = {wheel_of_fire},
     .said = {"The Princess turns off the chainsaw."}},
    {.scene = SceneId::chain_saw, .courses = {wheel_of_fire},
     .said = {"The WHEEL OF FIRE doesn't harm a chainsaw!!!"}, .solved = false},

    // Tiger.
    {.scene = SceneId::tiger, .courses = {invisible},
     .said = {"They all become INVISIBLE."}, .score = 0.5f},
    {.scene = SceneId::tiger, .courses = {magic_code}, .said = {"MAGIC CODE tames the tiger."}},
    {.scene = SceneId::tiger, .courses = {wheel_of_fire},
     .said = {"WHEEL OF FIRE scares off the tiger."}},
    {.scene = SceneId::tiger, .courses = {super_strength}, .draws = {pick(ed, 6)},
     .said = {"He fights him off with SUPER STRENGTH.", "Ed injured!"}, .stamina = {{ed, 1}}},

    // Ice block: Flo is the prisoner; Super Strength frees her roughly.
    {.scene = SceneId::ice_block, .courses = {wheel_of_fire}, .draws = {pick(flo, 6)},
     .said = {"WHEEL OF FIRE melts all the ice."}, .score = 0.5f},
    {.scene = SceneId::ice_block, .courses = {knife}, .draws = {pick(flo, 6)},
     .said = {"KNIFE chips the ice away."}},
    {.scene = SceneId::ice_block, .courses = {super_strength}, .draws = {pick(flo, 6)},
     .said = {"He smashes him out with SUPER STRENGTH.", "Flo injured!"},
     .stamina = {{flo, 1}}},

    // Oil tanker.
    {.scene = SceneId::oil_tanker, .courses = {floating},
     .said = {"He uses FLOATING to escape."}, .score = 0.5f},
    {.scene = SceneId::oil_tanker, .courses = {wheel_of_fire},
     .said = {"WHEEL OF FIRE blows up the tanker."}},

    // Thief: the Princess's way costs half a point.
    {.scene = SceneId::thief, .courses = {lock_pick},
     .said = {"He uses LOCK PICK to help out the thief."}, .score = 0.5f},
    {.scene = SceneId::thief, .courses = {knife},
     .said = {"He throws a KNIFE at him. Eek! He runs off."}},
    {.scene = SceneId::thief, .princess = true, .said = {"The Princess calms him down."},
     .score = -0.5f},

    // Guardsmen: the try's draw comes right after the choice, whatever Ann holds.
    {.scene = SceneId::guardsmen, .courses = {invisible, incantation}, .draws = {pick(1, 5)},
     .said = {"They all become INVISIBLE and the guards march past."}, .score = 0.5f},
    {.scene = SceneId::guardsmen, .courses = {incantation}, .draws = {pick(3, 5)},
     .said = {"INCANTATION whistles up a storm to blow away the guards!!"}},
    {.scene = SceneId::guardsmen, .courses = {incantation}, .draws = {pick(5, 5)},
     .said = {"INCANTATION whistles up a storm to blow away the guards!!"}},
    {.scene = SceneId::guardsmen, .courses = {incantation}, .draws = {pick(2, 5)},
     .said = {"He tries to use INCANTATION to whistle up a storm; but fails."}, .solved = false},
    {.scene = SceneId::guardsmen, .courses = {incantation, super_strength, knife},
     .draws = {pick(2, 5), pick(cy, 6)},
     .said = {"He tries to use INCANTATION to whistle up a storm; but fails.",
              "He starts a fight with SUPER STRENGTH - not a good plan.", "Cy injured!"},
     .stamina = {{cy, 1}}, .solved = false},
    {.scene = SceneId::guardsmen, .courses = {knife}, .draws = {pick(4, 5), pick(dee, 6)},
     .said = {"He starts a fight with KNIFE - not a good plan.", "Dee injured!"},
     .stamina = {{dee, 1}}, .solved = false},
    {.scene = SceneId::guardsmen, .courses = {floating}, .draws = {pick(4, 5)}, .solved = false},

    // Dragon cage: the incantation's outcome finishes the row its call began.
    {.scene = SceneId::dragon_cage, .courses = {lock_pick},
     .said = {"He uses LOCK PICK to sneak you all out of the cage!"}, .score = 0.5f},
    {.scene = SceneId::dragon_cage, .courses = {wheel_of_fire},
     .said = {"He uses WHEEL OF FIRE to stop the dragon's fire whilst you escape the cage!"}},
    {.scene = SceneId::dragon_cage, .courses = {knife}, .draws = {pick(bob, 6)},
     .said = {"He throws a KNIFE at him. Hardly enough to stop a dragon, but it gives you time "
              "to all squeeze through the bars.",
              "Bob injured!"},
     .score = -0.5f, .stamina = {{bob, 1}}},
    {.scene = SceneId::dragon_cage, .courses = {incantation}, .draws = {pick(1, 5)},
     .said = {"Ann calls up the INCANTATION....luckily it blows out the dragon's fire!"},
     .score = -0.5f},
    {.scene = SceneId::dragon_cage, .courses = {incantation}, .draws = {pick(2, 5)},
     .said = {"Ann calls up the INCANTATION....it fails."}, .solved = false},
};

// Covers a single try by Ann. What happens on a second try, and what a failed obstacle costs the
// party, is left to the tests below, which play whole scenes.
TEST(EscapeScenes, EachCheckOnTheFirstTry) {
  for (const CheckCase& c : escape_cases) expect_first_try(c);
}

// Adds nothing to JourneyTest but the name of the suite. Its tests queue the typed replies and the
// draws first, then run play_scene, so a queue has to match exactly what the scene will ask for.
struct EscapeScene : JourneyTest {};

// The fire fails the obstacle at once. Only one reply is queued, and no second adventurer is asked
// for.
TEST_F(EscapeScene, TreeRootsSetAlightFailOnTheFirstTryAndBurnTwoAdventurers) {
  rig.grant(ann, {wheel_of_fire, floating});
  // One less than Bob has, so the same loss kills Dee and spares him.
  state.party[dee].stamina = 1;
  // Any score other than 0 will do: it shows that failing neither adds points nor takes them away.
  state.score = 10;
  rig.keys.line("1");
  rig.draws.add_pick(bob, 6).add_pick(dee, 6);

  play_scene(rig.game, scene(SceneId::tree_roots));

  EXPECT_EQ(last_rows(rig.console, 8),
            (Rows{"? 1",
                  "He calls up the WHEEL OF FIRE which sets the corridor alight!!!!!!",
                  "Ann is not able to do anything.",
                  "Sorry, you've failed this obstacle!",
                  "Your adventurers are badly burnt by the burning roots!!!",
                  "Bob injured!", "Dee injured!", "Dee is dead!"}))
      << dump(rig.screen());
  // The burning failure raises extra_injury to 1, so each burn costs 1 + 1. Bob goes from 2 to 0
  // and lives; Dee goes from 1 to -1 and dies.
  EXPECT_EQ(state.party[bob].stamina, 0);
  EXPECT_EQ(state.party[dee].stamina, -1);
  EXPECT_TRUE(state.party[dee].dead);
  EXPECT_EQ(state.extra_injury, 1);
  EXPECT_EQ(state.failed_obstacles, 1);
  // These tests find 0 here after a solve on the first try, 1 after a solve on the second and 2
  // after a failed obstacle. The fire gives 2 although only one try was made.
  EXPECT_EQ(state.attempt_state, 2);
  EXPECT_FLOAT_EQ(state.score, 10);
  EXPECT_EQ(rig.draws.draws_left(), 0u);
}

// Ann holds nothing and uses up the first try; Bob then starts the fire on the second.
TEST_F(EscapeScene, TreeRootsSetAlightOnTheSecondTryBurnToo) {
  rig.grant(bob, {wheel_of_fire});
  rig.keys.line("1").line("2");
  // Cy can be drawn twice because the first burn leaves him at 0, still alive. The second takes
  // him to -2, and only then is his death announced.
  rig.draws.add_pick(cy, 6).add_pick(cy, 6);

  play_scene(rig.game, scene(SceneId::tree_roots));

  // The offer of a second try must have been printed, which sets this path apart from a fire on
  // the first try.
  EXPECT_NE(row_starting(rig.screen(), "Try someone else."), 0);
  EXPECT_EQ(last_rows(rig.console, 7),
            (Rows{"He calls up the WHEEL OF FIRE which sets the corridor alight!!!!!!",
                  "Bob is not able to do anything.",
                  "Sorry, you've failed this obstacle!",
                  "Your adventurers are badly burnt by the burning roots!!!",
                  "Cy injured!", "Cy injured!", "Cy is dead!"}))
      << dump(rig.screen());
  EXPECT_EQ(state.party[cy].stamina, -2);
  EXPECT_EQ(state.failed_obstacles, 1);
  EXPECT_EQ(state.attempt_state, 2);
}

// No draws are queued, as a plain failure of this scene injures nobody and needs none.
TEST_F(EscapeScene, TreeRootsFailedWithoutFireHurtNobody) {
  rig.keys.line("1").line("2");

  play_scene(rig.game, scene(SceneId::tree_roots));

  EXPECT_EQ(last_rows(rig.console, 2),
            (Rows{"Bob is not able to do anything.",
                  "Sorry, you've failed this obstacle!"}));
  // Everyone starts at 2, so 2 all round means no loss. With extra_injury still 0, the harsher
  // injuries are seen to belong to the fire and not to failing at the roots as such.
  for (int a = 1; a <= party_size; ++a) EXPECT_EQ(state.party[a].stamina, 2);
  EXPECT_EQ(state.failed_obstacles, 1);
  EXPECT_EQ(state.extra_injury, 0);
}

TEST_F(EscapeScene, TreeRootsSolvedOnTheSecondTryWithTheKnife) {
  rig.grant(bob, {knife});
  rig.keys.line("1").line("2");

  play_scene(rig.game, scene(SceneId::tree_roots));

  EXPECT_EQ(last_rows(rig.console, 1), std::vector<std::string>{"He uses the KNIFE to cut them."});
  // The knife earns the same half point on the second try as it does on the first.
  EXPECT_FLOAT_EQ(state.score, 0.5f);
  EXPECT_EQ(state.attempt_state, 1);
}

TEST_F(EscapeScene, GuardsmenDrawAfreshOnTheSecondTryAndMayFightAgain) {
  rig.grant(ann, {incantation, super_strength});
  // The same adventurer may be chosen for both tries.
  rig.keys.line("1").line("1");
  // First try: the storm fails and a fight hurts Bob; second try: the storm blows.
  rig.draws.add_pick(1, 5).add_pick(bob, 6).add_pick(4, 5);

  play_scene(rig.game, scene(SceneId::guardsmen));

  EXPECT_EQ(last_rows(rig.console, 1),
            std::vector<std::string>{"INCANTATION whistles up a storm to blow away the guards!!"});
  // The second try took a draw of its own: had the 1 from the first try been kept, the storm would
  // have failed again. The 4 is above the limit of 2, so it blows.
  EXPECT_EQ(state.attempt_state, 1);
  // The fight on the first try cost Bob 1, and the solved second try cost him nothing more.
  EXPECT_EQ(state.party[bob].stamina, 1);
  EXPECT_EQ(rig.draws.draws_left(), 0u);
}

// Within one try a fight by super strength holds back the knife, as a row of the table shows. Here
// Ann's fight must not hold back Bob's on the next try; if it did, Dee would keep her 2 and the
// queued draws would no longer match.
TEST_F(EscapeScene, GuardsmenClearTheFoughtFlagOnEachTry) {
  rig.grant(ann, {super_strength});
  rig.grant(bob, {knife});
  rig.keys.line("1").line("2");
  // Ann's fight, then Bob's knife fight on the second try, then the harsher failure.
  rig.draws.add_pick(1, 5).add_pick(cy, 6).add_pick(1, 5).add_pick(dee, 6).add_pick(ed, 6);

  play_scene(rig.game, scene(SceneId::guardsmen));

  EXPECT_EQ(last_rows(rig.console, 5),
            (Rows{"He starts a fight with KNIFE - not a good plan.",
                  "Dee injured!", "Bob is not able to do anything.",
                  "Sorry, you've failed this obstacle!  Your adventurers get beaten up!",
                  "Ed injured!"}))
      << dump(rig.screen());
  EXPECT_EQ(state.party[cy].stamina, 1);
  EXPECT_EQ(state.party[dee].stamina, 1);
  EXPECT_EQ(state.party[ed].stamina, 0);  // the failure costs 2
  // Raised by the failure, after both fights. That is why Cy and Dee lose 1 each in the fights
  // while Ed, hurt last, loses 2.
  EXPECT_EQ(state.extra_injury, 1);
  EXPECT_EQ(rig.draws.draws_left(), 0u);
}

TEST_F(EscapeScene, TheIncantationsCallAndOutcomeShareOneRowInTheDragonCage) {
  rig.grant(ann, {incantation});
  rig.keys.line("1");
  rig.draws.add_pick(1, 5);

  play_scene(rig.game, scene(SceneId::dragon_cage));

  // The last write ended its row, so the text stands one above the cursor.
  const int row = rig.console.row() - 1;
  EXPECT_TRUE(row_is(rig.screen(), row,
                     "Ann calls up the INCANTATION....luckily it blows out the dragon's fire!"));
  // The whole row is in dark grey, so call and outcome look like one sentence with no change of
  // colour where they join.
  EXPECT_TRUE(colours_are(rig.screen(), row,
                          paint("Ann calls up the INCANTATION....luckily it blows out the "
                                "dragon's fire!",
                                '8')));
}

// Both tries fail, since Ann holds nothing, and only then are the two injuries drawn.
TEST_F(EscapeScene, DragonCageFailureHurtsOnceAndThenTwice) {
  rig.keys.line("1").line("1");
  rig.draws.add_pick(cy, 6).add_pick(dee, 6);

  play_scene(rig.game, scene(SceneId::dragon_cage));

  EXPECT_EQ(last_rows(rig.console, 3),
            (Rows{"Sorry, you've failed this obstacle! Your adventurers get scorched!",
                  "Cy injured!", "Dee injured!"}));
  // The first injury costs 1 and the second 2, because extra_injury goes up between them. The
  // order counts: raising it earlier would leave Cy at 0 instead of 1.
  EXPECT_EQ(state.party[cy].stamina, 1);
  EXPECT_EQ(state.party[dee].stamina, 0);
}

TEST_F(EscapeScene, DragonCageFailureWithTheLastAdventurerAtNoStamina) {
  // Relies on the adventurers being numbered from Ann to Flo, so the loop leaves only Ann alive.
  for (int a = bob; a <= flo; ++a) state.party[a].dead = true;
  state.party[ann].stamina = 0;
  rig.keys.line("1").line("1");
  rig.draws.add_pick(ann, 6);  // the second injury finds nobody and draws nothing

  // Returns normally with nobody alive. An injury marks the death but does not itself take the
  // failure ending; that is reached through check_party.
  play_scene(rig.game, scene(SceneId::dragon_cage));

  EXPECT_EQ(last_rows(rig.console, 2), (Rows{"Ann injured!", "Ann is dead!"}));
  EXPECT_TRUE(state.party[ann].dead);
  EXPECT_EQ(state.party[ann].stamina, -1);
  // The obstacle still counts as failed, though the party died while paying for it.
  EXPECT_EQ(state.failed_obstacles, 1);
}

TEST_F(EscapeScene, IceBlockSuperStrengthKillsAPrisonerWithNoStaminaLeft) {
  rig.grant(ann, {super_strength});
  state.party[cy].stamina = 0;
  rig.keys.line("1");
  // One draw is enough: it picks the prisoner before anyone is chosen to help, and the rough
  // rescue then hurts that same prisoner without drawing again.
  rig.draws.add_pick(cy, 6);

  play_scene(rig.game, scene(SceneId::ice_block));

  EXPECT_TRUE(row_is(rig.screen(), 2, "Cy becomes trapped in an ice block!! Who can save him?"));
  EXPECT_EQ(last_rows(rig.console, 3),
            (Rows{"He smashes him out with SUPER STRENGTH.", "Cy injured!",
                  "Cy is dead!"}));
  EXPECT_TRUE(state.party[cy].dead);
  // The rescue still counts as a solve on the first try, even though the injury took Cy from 0 to
  // -1 and killed him.
  EXPECT_EQ(state.attempt_state, 0);
}

}  // namespace
}  // namespace vorn
