// Every check of the fifteen approach scenes: one row per check, Ann making the try.
#include <gtest/gtest.h>

#include "testing/scene_testing.h"

namespace vorn {
namespace {

using namespace testing;

// The row a scene prints when Ann tries the incantation, where the outcome then follows on a row
// of its own. It has to be defined above the table: both are built at start-up in the order they
// stand in this file, and each row that uses it copies it at that moment. Only the text up to the
// dots is shared. In the darkness scene the outcome continues the same row, so that case spells
// out the whole text as one string instead of using this one.
const std::string calls = "Ann calls up the INCANTATION....";

// Fields must keep the order scene, courses, draws, said, score, stamina, solved, since designated
// initialisers have to follow the order of declaration; a field left out takes its default. Draws
// stand in the order the scene takes them, as a value and the number of choices: pick(2, 7) is a 2
// out of 1 to 7. Rows at the edge of a chance come in pairs. For the fallen rocks 2 passes and 1
// fails, while the wooden door turns this round: 1 out of 5 passes and 2 fails. Moving a limit
// means moving both rows of its pair.
const CheckCase approach_cases[] = {
    // Fallen rocks: the first course held decides.
    {.scene = SceneId::fallen_rocks, .courses = {floating},
     .said = {"He uses FLOATING to get you over."}, .score = 0.5f},
    {.scene = SceneId::fallen_rocks, .courses = {super_strength, floating},
     .said = {"He uses FLOATING to get you over."}, .score = 0.5f},
    {.scene = SceneId::fallen_rocks, .courses = {super_strength},
     .said = {"He uses SUPER STRENGTH to blast through."}},
    {.scene = SceneId::fallen_rocks, .courses = {incantation}, .draws = {pick(2, 7)},
     .said = {calls, "The INCANTATION allows you through."}},
    {.scene = SceneId::fallen_rocks, .courses = {incantation}, .draws = {pick(7, 7)},
     .said = {calls, "The INCANTATION allows you through."}},
    {.scene = SceneId::fallen_rocks, .courses = {incantation}, .draws = {pick(1, 7)},
     .said = {calls, "it fails."}, .solved = false},

    // Giant troll.
    {.scene = SceneId::giant_troll, .courses = {invisible},
     .said = {"He uses INVISIBLE to sneak you all past."}, .score = 0.5f},
    {.scene = SceneId::giant_troll, .courses = {super_strength},
     .said = {"He uses SUPER STRENGTH to blast him."}},
    {.scene = SceneId::giant_troll, .courses = {incantation}, .draws = {pick(4, 7)},
     .said = {calls, "The INCANTATION allows you through."}},
    {.scene = SceneId::giant_troll, .courses = {incantation}, .draws = {pick(1, 7)},
     .said = {calls, "it fails."}, .solved = false},
    {.scene = SceneId::giant_troll, .courses = {wheel_of_fire},
     .said = {"Ann uses the WHEEL OF FIRE to burn the Troll away."}},
    {.scene = SceneId::giant_troll, .courses = {incantation, wheel_of_fire},
     .draws = {pick(1, 7)},
     .said = {calls, "it fails.", "Ann uses the WHEEL OF FIRE to burn the Troll away."}},

    // Wooden door: the incantation works only on a 1.
    {.scene = SceneId::wooden_door, .courses = {lock_pick},
     .said = {"He picks the lock on the door."}, .score = 0.5f},
    {.scene = SceneId::wooden_door, .courses = {magic_code},
     .said = {"He uses the MAGIC CODE to get through."}},
    {.scene = SceneId::wooden_door, .courses = {incantation}, .draws = {pick(1, 5)},
     .said = {calls, "The INCANTATION allows you through."}},
    {.scene = SceneId::wooden_door, .courses = {incantation}, .draws = {pick(2, 5)},
     .said = {calls, "it fails."}, .solved = false},

    // Guard.
    {.scene = SceneId::guard, .courses = {invisible},
     .said = {"He uses INVISIBLE to sneak everyone past."}, .score = 0.5f},
    {.scene = SceneId::guard, .courses = {wheel_of_fire},
     .said = {"The WHEEL OF FIRE distracts him."}},
    {.scene = SceneId::guard, .courses = {knife}, .said = {"The KNIFE kills him."}},

    // Evil wizard.
    {.scene = SceneId::evil_wizard, .courses = {magic_code},
     .said = {"The MAGIC CODE convinces the Wizard you're a friend.(Sucker!)"}, .score = 0.5f},
    {.scene = SceneId::evil_wizard, .courses = {invisible},
     .said = {"Ann uses INVISIBLE to sneak past"}},
    {.scene = SceneId::evil_wizard, .courses = {wheel_of_fire},
     .said = {"The WHEEL OF FIRE burns the Wizard up!"}},
    {.scene = SceneId::evil_wizard, .courses = {incantation},
     .said = {"He uses INCANTATION and the Wizard doesn't notice!"}},

    // Darkness: floating only bangs his head.
    {.scene = SceneId::darkness, .courses = {floating},
     .said = {"He uses FLOATING but bangs his head!"}, .solved = false},
    {.scene = SceneId::darkness, .courses = {floating, wheel_of_fire},
     .said = {"He uses FLOATING but bangs his head!", "The WHEEL OF FIRE lights the way!"},
     .score = 0.5f},
    {.scene = SceneId::darkness, .courses = {incantation},
     .said = {"Ann calls up the INCANTATION....The INCANTATION lights the way!"}},

    // Pit of fire.
    {.scene = SceneId::pit_of_fire, .courses = {wheel_of_fire},
     .said = {"The WHEEL OF FIRE puts out the pit fire!"}, .score = 0.5f},
    {.scene = SceneId::pit_of_fire, .courses = {floating},
     .said = {"He uses FLOATING to get over it."}},
    {.scene = SceneId::pit_of_fire, .courses = {incantation},
     .said = {calls, "The INCANTATION disperses the fire!"}},

    // Spikes: the incantation cannot help, but a knife after it can.
    {.scene = SceneId::spikes, .courses = {floating},
     .said = {"He uses FLOATING to get over it."}, .score = 0.5f},
    {.scene = SceneId::spikes, .courses = {wheel_of_fire},
     .said = {"The WHEEL OF FIRE sets the spikes alight! (They're gone)"}},
    {.scene = SceneId::spikes, .courses = {incantation},
     .said = {calls, "But no INCANTATIONs can help."}, .solved = false},
    {.scene = SceneId::spikes, .courses = {incantation, knife},
     .said = {calls, "But no INCANTATIONs can help.", "The KNIFE cuts the spikes to shreds!"}},

    // Electric wire: two best ways.
    {.scene = SceneId::electric_wire, .courses = {floating},
     .said = {"He uses FLOATING to get you over."}, .score = 0.5f},
    {.scene = SceneId::electric_wire, .courses = {magic_code},
     .said = {"The MAGIC CODE tells how to switch it off."}, .score = 0.5f},
    {.scene = SceneId::electric_wire, .courses = {incantation},
     .said = {calls, "The INCANTATION allows you through."}},

    // Oil slick: a lost draw says nothing.
    {.scene = SceneId::oil_slick, .courses = {wheel_of_fire},
     .said = {"The WHEEL OF FIRE burns all the oil."}, .score = 0.5f},
    {.scene = SceneId::oil_slick, .courses = {floating},
     .said = {"He uses FLOATING to get you over."}},
    {.scene = SceneId::oil_slick, .courses = {incantation}, .draws = {pick(2, 5)},
     .said = {calls, "The INCANTATION allows you through."}},
    {.scene = SceneId::oil_slick, .courses = {incantation}, .draws = {pick(1, 5)},
     .said = {calls}, .solved = false},

    // Rope-bridge troll.
    {.scene = SceneId::rope_bridge_troll, .courses = {knife},
     .said = {"He uses KNIFE to cut the bridge - bye Troll!"}, .score = 0.5f},
    {.scene = SceneId::rope_bridge_troll, .courses = {wheel_of_fire},
     .said = {"WHEEL OF FIRE burns the bridge."}},
    {.scene = SceneId::rope_bridge_troll, .courses = {invisible},
     .said = {"You all become INVISIBLE when he crosses. Phew!"}},

    // Boulder.
    {.scene = SceneId::boulder, .courses = {super_strength},
     .said = {"SUPER STRENGTH reduces it to rubble."}, .score = 0.5f},
    {.scene = SceneId::boulder, .courses = {incantation},
     .said = {"INCANTATION reduces it to rubble."}},
    {.scene = SceneId::boulder, .courses = {floating},
     .said = {"You can't FLOAT in a corridor!!"}, .solved = false},

    // Gas room: the rough ways hurt somebody.
    {.scene = SceneId::gas_room, .courses = {incantation},
     .said = {"The INCANTATION disperses the gas."}, .score = 0.5f},
    {.scene = SceneId::gas_room, .courses = {lock_pick},
     .said = {"He PICKs the LOCK on the doors."}, .score = 0.5f},
    {.scene = SceneId::gas_room, .courses = {super_strength}, .draws = {pick(cy, 6)},
     .said = {"He smashes the doors with SUPER STRENGTH.", "Cy injured!"},
     .stamina = {{cy, 1}}},
    {.scene = SceneId::gas_room, .courses = {magic_code}, .draws = {pick(dee, 6)},
     .said = {"MAGIC CODE eventually lets you out.", "Dee injured!"}, .stamina = {{dee, 1}}},
    {.scene = SceneId::gas_room, .courses = {wheel_of_fire},
     .draws = {pick(bob, 6), pick(bob, 6)},
     .said = {"WHEEL OF FIRE makes the gas explode!", "Bob injured!", "Bob injured!"},
     .stamina = {{bob, 0}}, .solved = false},

    // Pyramid: the first draw is the chance the others are measured by.
    {.scene = SceneId::pyramid, .courses = {magic_code, lock_pick}, .draws = {pick(100, 100)},
     .said = {"MAGIC CODE reveals the way."}, .score = 0.5f},
    {.scene = SceneId::pyramid, .courses = {lock_pick}, .draws = {pick(65, 100)},
     .said = {"LOCK PICK lets you in."}},
    {.scene = SceneId::pyramid, .courses = {lock_pick}, .draws = {pick(66, 100)},
     .said = {"He tries LOCK PICK - it fails."}, .solved = false},
    {.scene = SceneId::pyramid, .courses = {incantation}, .draws = {pick(17, 100)},
     .said = {"INCANTATION reveals the way."}},
    {.scene = SceneId::pyramid, .courses = {incantation}, .draws = {pick(18, 100)},
     .said = {"He tries INCANTATION - it fails."}, .solved = false},
    {.scene = SceneId::pyramid, .courses = {super_strength}, .draws = {pick(8, 100)},
     .said = {"He uses SUPER STRENGTH to bash in."}},
    {.scene = SceneId::pyramid, .courses = {super_strength}, .draws = {pick(9, 100)},
     .said = {"He tries SUPER STRENGTH - it fails."}, .solved = false},
    {.scene = SceneId::pyramid, .courses = {super_strength, incantation, lock_pick},
     .draws = {pick(12, 100)}, .said = {"LOCK PICK lets you in."}},
    {.scene = SceneId::pyramid, .courses = {super_strength, incantation}, .draws = {pick(12, 100)},
     .said = {"INCANTATION reveals the way."}},
    {.scene = SceneId::pyramid, .courses = {super_strength, incantation, lock_pick},
     .draws = {pick(66, 100)},
     .said = {"He tries LOCK PICK - it fails.", "He tries INCANTATION - it fails.",
              "He tries SUPER STRENGTH - it fails."},
     .solved = false},
    {.scene = SceneId::pyramid, .courses = {super_strength, lock_pick}, .draws = {pick(30, 100)},
     .said = {"LOCK PICK lets you in."}},

    // Bramble: Flo is caught, and Ann frees her.
    {.scene = SceneId::bramble, .courses = {knife}, .draws = {pick(flo, 6)},
     .said = {"KNIFE cuts him free."}, .score = 0.5f},
    {.scene = SceneId::bramble, .courses = {magic_code}, .draws = {pick(flo, 6)},
     .said = {"MAGIC CODE controls the bramble, and he escapes."}},
    {.scene = SceneId::bramble, .courses = {lock_pick}, .draws = {pick(flo, 6)},
     .solved = false},
};

// The pyramid rows depend on each other most. One draw out of 100 serves every course held: the
// lock pick passes up to 65, the incantation up to 17, super strength up to 8. The scene tests
// them in that order, whatever order the row lists them in. With all three held, a 12 is settled
// by the lock pick; without the lock pick, the incantation takes it, as 12 is within 17. A 66
// fails all three, and the three messages show the order. The magic code wins even on 100, yet its
// row still needs the draw, which is taken first.
TEST(ApproachScenes, EachCheckOnTheFirstTry) {
  // One call per row, so a new check needs a row and no new test. Stamina in a row is what remains
  // after the try. In the gas room the Wheel of Fire draws Bob twice at a cost of 1 each, which
  // takes him from 2 to 0; he lives, because death comes only below 0, and so no death line is
  // listed. For the bramble the single draw picks the prisoner, which is why even the lock pick
  // row, where nothing is said, has one.
  for (const CheckCase& c : approach_cases) expect_first_try(c);
}

}  // namespace
}  // namespace vorn
