// The fifteen obstacles on the way to the castle; eight of them turn up again on the
// way out. The first check of most scenes is the best way and earns the half point.
#include "game/game_state.h"
#include "journey/scene_catalogue.h"

namespace vorn {

// Check order matters: the troll's wheel of fire stands after the incantation as a fallback. Both
// ends of a range count, so wins 2 to 7 of 7 sides is six chances in seven, and 1 to 1 of 5 is one
// in five. In the pyramid the two ranges of a course must meet without gap or overlap: lock pick
// has 1 to 65 and 66 to 100, so a roll of 65 opens the way and 66 is futile. The half point may
// sit on a later check, as in the darkness, or on two, as with the wire and the gas room.
constexpr std::array<Scene, approach_scene_count> approach_scenes{{
    {.id = SceneId::fallen_rocks,
     .text = "There is a pile of fallen rocks in front,blocking the way.Who do you choose to get "
             "round this problem?",
     .checks = {
         {.course = floating, .said = plain("He uses FLOATING to get you over."), .score = 0.5f},
         {.course = super_strength, .said = plain("He uses SUPER STRENGTH to blast through.")},
         {.course = incantation,
          .call = named(" calls up the INCANTATION...."),
          .draw = {.sides = 7, .wins = {2, 7}},
          .said = plain("The INCANTATION allows you through."),
          .miss = plain("it fails.")},
     },
     .failure = {plain("Sorry, you've failed this obstacle! Your adventurers get take ages to "
                       "move the rocks.")}},

    {.id = SceneId::giant_troll,
     .text = "There is a Giant Troll in front,blocking the way.Who do you choose to get past him?",
     .checks = {
         {.course = invisible, .said = plain("He uses INVISIBLE to sneak you all past."),
          .score = 0.5f},
         {.course = super_strength, .said = plain("He uses SUPER STRENGTH to blast him.")},
         {.course = incantation,
          .call = named(" calls up the INCANTATION...."),
          .draw = {.sides = 7, .wins = {2, 7}},
          .said = plain("The INCANTATION allows you through."),
          .miss = plain("it fails.")},
         // Saves a holder of both whose incantation failed.
         {.course = wheel_of_fire,
          .said = named(" uses the WHEEL OF FIRE to burn the Troll away.")},
     },
     .failure = {plain("Sorry, you've failed this obstacle! Your adventurers get chased around "
                       "by the Troll."),
                 {Effect::injure_random}}},

    {.id = SceneId::wooden_door,
     .text = "There is a locked wooden door in front of you.Which of your adventurers will you "
             "send to try and get through it?",
     .checks = {
         {.course = lock_pick, .said = plain("He picks the lock on the door."), .score = 0.5f},
         {.course = magic_code, .said = plain("He uses the MAGIC CODE to get through.")},
         // Works one time in five here, the other way round from the oil slick.
         {.course = incantation,
          .call = named(" calls up the INCANTATION...."),
          .draw = {.sides = 5, .wins = {1, 1}},
          .said = plain("The INCANTATION allows you through."),
          .miss = plain("it fails.")},
     },
     .failure = {plain("Sorry, you've failed this obstacle! Your adventurers hurt their "
                       "shoulders charging at the door."),
                 {Effect::injure_random}}},

    {.id = SceneId::guard,
     .text = "There is a guard on duty here.You have to kill him,distract him or sneak past.Who "
             "will try?",
     .checks = {
         {.course = invisible, .said = plain("He uses INVISIBLE to sneak everyone past."),
          .score = 0.5f},
         {.course = wheel_of_fire, .said = plain("The WHEEL OF FIRE distracts him.")},
         {.course = knife, .said = plain("The KNIFE kills him.")},
     },
     .failure = {plain("Sorry, you've failed this obstacle! Your adventurers get spotted by the "
                       "guard."),
                 {Effect::injure_random}}},

    {.id = SceneId::evil_wizard,
     .text = "There is an evil Wizard in front of you.He is in deep thought and doesn't yet know "
             "you are there.Who will attempt to pass?",
     .checks = {
         {.course = magic_code,
          .said = plain("The MAGIC CODE convinces the Wizard you're a friend.(Sucker!)"),
          .score = 0.5f},
         {.course = invisible, .said = named(" uses INVISIBLE to sneak past")},
         {.course = wheel_of_fire, .said = plain("The WHEEL OF FIRE burns the Wizard up!")},
         {.course = incantation,
          .said = plain("He uses INCANTATION and the Wizard doesn't notice!")},
     },
     .failure = {plain("Sorry, you've failed this obstacle! The wizard attacks your adventurers!"),
                 {Effect::injure_random}}},

    {.id = SceneId::darkness,
     .text = "It is too dark to carry on!! Which of these adventurers could light the way?",
     .checks = {
         {.course = floating, .said = plain("He uses FLOATING but bangs his head!"),
          .result = Result::futile},
         {.course = wheel_of_fire, .said = plain("The WHEEL OF FIRE lights the way!"),
          .score = 0.5f},
         {.course = incantation,
          .said = named(" calls up the INCANTATION....The INCANTATION lights the way!")},
     },
     .failure = {plain("Sorry, you've failed this obstacle! Your adventurers get covered in "
                       "cobwebs from above!")}},

    {.id = SceneId::pit_of_fire,
     .text = "There is a huge pit of fire in the path ahead.Who could get you over it?",
     .checks = {
         {.course = wheel_of_fire, .said = plain("The WHEEL OF FIRE puts out the pit fire!"),
          .score = 0.5f},
         {.course = floating, .said = plain("He uses FLOATING to get over it.")},
         {.course = incantation,
          .call = named(" calls up the INCANTATION...."),
          .said = plain("The INCANTATION disperses the fire!")},
     },
     .failure = {plain("Sorry, you've failed this obstacle! Your adventurers get burnt up!")}},

    {.id = SceneId::spikes,
     .text = "There are loads of spikes in the path ahead.Who could get you over it?",
     .checks = {
         {.course = floating, .said = plain("He uses FLOATING to get over it."), .score = 0.5f},
         {.course = wheel_of_fire,
          .said = plain("The WHEEL OF FIRE sets the spikes alight! (They're gone)")},
         {.course = incantation,
          .call = named(" calls up the INCANTATION...."),
          .said = plain("But no INCANTATIONs can help."),
          .result = Result::futile},
         {.course = knife, .said = plain("The KNIFE cuts the spikes to shreds!")},
     },
     .failure = {plain("Sorry, you've failed this obstacle! Your adventurers get spiked!"),
                 {Effect::injure_random}}},

    {.id = SceneId::electric_wire,
     .text = "There is a length of electric wire in front of you.Which of your adventurers will "
             "you send to try and get over it?",
     .checks = {
         {.course = floating, .said = plain("He uses FLOATING to get you over."), .score = 0.5f},
         {.course = magic_code, .said = plain("The MAGIC CODE tells how to switch it off."),
          .score = 0.5f},
         {.course = incantation,
          .call = named(" calls up the INCANTATION...."),
          .said = plain("The INCANTATION allows you through.")},
     },
     .failure = {plain("Sorry, you've failed this obstacle! Your adventurers get electrocuted."),
                 {Effect::injure_random}}},

    {.id = SceneId::oil_slick,
     .text = "There is an oil slick on the ground in front of you.Which of your adventurers will "
             "you send to try and get over it?",
     .checks = {
         {.course = wheel_of_fire, .said = plain("The WHEEL OF FIRE burns all the oil."),
          .score = 0.5f},
         {.course = floating, .said = plain("He uses FLOATING to get you over.")},
         // A lost draw says nothing more.
         {.course = incantation,
          .call = named(" calls up the INCANTATION...."),
          .draw = {.sides = 5, .wins = {2, 5}},
          .said = plain("The INCANTATION allows you through.")},
     },
     .failure = {plain("Sorry, you've failed this obstacle! Your adventurers get covered in "
                       "oil.")}},

    {.id = SceneId::rope_bridge_troll,
     .text = "Having crossed a rope bridge you notice a troll crossing behind you! Who can save "
             "you?",
     .checks = {
         {.course = knife, .said = plain("He uses KNIFE to cut the bridge - bye Troll!"),
          .score = 0.5f},
         {.course = wheel_of_fire, .said = plain("WHEEL OF FIRE burns the bridge.")},
         {.course = invisible, .said = plain("You all become INVISIBLE when he crosses. Phew!")},
     },
     .failure = {plain("Sorry, you've failed this obstacle! Your adventurers get beaten up by "
                       "the troll!"),
                 {Effect::injure_random}}},

    {.id = SceneId::boulder,
     .text = "A massive boulder blocks the corridor. Who can help?",
     .checks = {
         {.course = super_strength, .said = plain("SUPER STRENGTH reduces it to rubble."),
          .score = 0.5f},
         {.course = incantation, .said = plain("INCANTATION reduces it to rubble.")},
         {.course = floating, .said = plain("You can't FLOAT in a corridor!!"),
          .result = Result::futile},
     },
     .failure = {plain("Sorry, you've failed this obstacle! Your adventurers have to dig it away "
                       "(yawn).")}},

    {.id = SceneId::gas_room,
     .text = "Having entered a room you notice the doors slam shut behind you and a hissing "
             "sound! Who can save you?",
     .checks = {
         {.course = incantation, .said = plain("The INCANTATION disperses the gas."),
          .score = 0.5f},
         {.course = lock_pick, .said = plain("He PICKs the LOCK on the doors."), .score = 0.5f},
         {.course = super_strength, .said = plain("He smashes the doors with SUPER STRENGTH."),
          .effects = {Effect::injure_random}},
         {.course = magic_code, .said = plain("MAGIC CODE eventually lets you out."),
          .effects = {Effect::injure_random}},
         {.course = wheel_of_fire, .said = plain("WHEEL OF FIRE makes the gas explode!"),
          .effects = {Effect::injure_random, Effect::injure_random},
          .result = Result::futile},
     },
     .failure = {plain("Sorry, you've failed this obstacle! Your adventurers get gassed!"),
                 {Effect::injure_random}}},

    // The roll is the scene's chance in hundredths, the same for both tries.
    {.id = SceneId::pyramid,
     .roll = {.sides = 100},
     .text = "Your group notice that they could take a short-cut through an ancient pyramid. Who "
             "can help you get in?",
     .checks = {
         {.course = magic_code, .said = plain("MAGIC CODE reveals the way."), .score = 0.5f},
         {.course = lock_pick, .need = Need::roll_within, .roll = {1, 65},
          .said = plain("LOCK PICK lets you in.")},
         {.course = incantation, .need = Need::roll_within, .roll = {1, 17},
          .said = plain("INCANTATION reveals the way.")},
         {.course = super_strength, .need = Need::roll_within, .roll = {1, 8},
          .said = plain("He uses SUPER STRENGTH to bash in.")},
         {.course = lock_pick, .need = Need::roll_within, .roll = {66, 100},
          .said = plain("He tries LOCK PICK - it fails."), .result = Result::futile},
         {.course = incantation, .need = Need::roll_within, .roll = {18, 100},
          .said = plain("He tries INCANTATION - it fails."), .result = Result::futile},
         {.course = super_strength, .need = Need::roll_within, .roll = {9, 100},
          .said = plain("He tries SUPER STRENGTH - it fails."), .result = Result::futile},
     },
     .failure = {plain("Sorry, you've failed this obstacle! Your adventurers have to take the "
                       "long way round.")}},

    {.id = SceneId::bramble,
     .traps = true,
     .text = " becomes snared by an evil bramble!! Who can save him?",
     .checks = {
         {.course = knife, .said = plain("KNIFE cuts him free."), .score = 0.5f},
         {.course = magic_code, .said = plain("MAGIC CODE controls the bramble, and he escapes.")},
     },
     .failure = {plain("Sorry, you've failed this obstacle! He pulls himself free - ouch."),
                 {Effect::injure_trapped}}},
}};

// Runs at compile time over the whole table, starting from the id of its first row, so a scene
// that is added or moved out of step with SceneId stops the build instead of showing up as the
// wrong obstacle during play.
static_assert(in_id_order(approach_scenes, SceneId::fallen_rocks));

}  // namespace vorn
