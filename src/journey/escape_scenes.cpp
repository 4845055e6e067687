// The thirteen obstacles met only on the way out of the castle. Where the Princess was
// freed she can help in five of them.
#include "game/game_state.h"
#include "journey/scene_catalogue.h"

namespace vorn {

// Entries must follow the order of SceneId from frog on. Within a scene the order of checks
// matters, since an earlier one can settle the try before a later one is reached. Draw ranges
// include both ends: sides 5 with wins {2, 5} loses only on a 1, while {1, 1} wins only on it. The
// two guardsmen incantation ranges, 3 to 5 and 1 to 2, cover each roll exactly once; changing one
// means changing the other. Texts that begin with a space, such as the ice block's, follow an
// adventurer's name. Princess checks name no course.
constexpr std::array<Scene, escape_scene_count> escape_scenes{{
    {.id = SceneId::frog,
     .text = "There is a huge frog on the ground in front of you.Which of your adventurers will "
             "you send to try and get over it?",
     .checks = {
         {.need = Need::princess,
          .said = plain("The Princess kisses the frog and it turns into a prince who walks away."),
          .score = 0.5f},
         {.course = super_strength, .said = plain("He uses SUPER STRENGTH to bash it away.")},
         {.course = wheel_of_fire, .said = plain("The WHEEL OF FIRE burns up the frog.")},
     },
     .failure = {plain("Sorry, you've failed this obstacle! Your adventurers think the frog's "
                       "disgusting!.")}},

    {.id = SceneId::man_in_the_way,
     .text = "There is a Chinese Man in front of you.Which of your adventurers will you send to "
             "try to get him to move?",
     .checks = {
         {.course = magic_code, .said = plain("The MAGIC CODE convinces the man that you're OK."),
          .score = 0.5f},
         {.course = knife, .said = plain("He uses the KNIFE to stab him.")},
         {.course = incantation,
          .call = named(" calls up the INCANTATION...."),
          .draw = {.sides = 5, .wins = {2, 5}},
          .said = plain("The INCANTATION allows you through.")},
     },
     .failure = {plain("Sorry, you've failed this obstacle! Your adventurers have to lift him "
                       "away!")}},

    {.id = SceneId::metal_door,
     .text = "There is a huge metal door in front of you.Which of your adventurers will you send "
             "to try and get through it?",
     .checks = {
         {.course = lock_pick, .said = plain("He LOCK PICKs the door."), .score = 0.5f},
         {.need = Need::princess, .said = plain("The Princess opens the door-it wasn't locked!")},
     },
     .failure = {plain("Sorry, you've failed this obstacle! Your adventurers wallop down the "
                       "door."),
                 {Effect::injure_random}}},

    {.id = SceneId::tree_roots,
     .text = "There are lots of big tree roots in the path of your adventurers.Who will you send "
             "to try to get through?",
     .checks = {
         {.course = knife, .said = plain("He uses the KNIFE to cut them."), .score = 0.5f},
         {.course = super_strength,
          .said = plain("SUPER STRENGTH is good to bash through tree roots!")},
         {.course = wheel_of_fire,
          .said = plain("He calls up the WHEEL OF FIRE which sets the corridor alight!!!!!!"),
          .result = Result::ablaze},
     },
     .failure = {plain("Sorry, you've failed this obstacle! ")},
     .burnt = {plain("Your adventurers are badly burnt by the burning roots!!!"),
               {Effect::harsher_injuries, Effect::injure_random, Effect::injure_random}}},

    {.id = SceneId::long_drop,
     .text = "There is a long drop in front of you.Who could get over it?",
     .checks = {
         {.course = floating, .said = plain("He FLOATS down it."), .score = 0.5f},
         {.course = incantation, .said = plain("The INCANTATION gets you down!")},
         {.need = Need::princess,
          .said = plain("The Princess tears her dress up and makes a rope to get you all down.")},
     },
     .failure = {plain("Sorry, you've failed this obstacle! Your adventurers fall down into a "
                       "heap!")}},

    {.id = SceneId::river,
     .text = "There is a river in front of your adventurers.Which of your adventurers will you "
             "send to try and get over it?",
     .checks = {
         {.course = floating, .said = plain("He uses FLOATING to get you over."), .score = 0.5f},
         {.course = wheel_of_fire, .said = plain("The WHEEL OF FIRE evaporates the water!!"),
          .score = 0.5f},
         {.course = incantation,
          .call = named(" calls up the INCANTATION...."),
          .draw = {.sides = 8, .wins = {2, 8}},
          .said = plain("The INCANTATION gets rid of the water!")},
     },
     .failure = {plain("Sorry, you've failed this obstacle! Your adventurers get VERY wet!")}},

    {.id = SceneId::chain_saw,
     .text = "There is a mad,bad chain saw in front of you.Who could get round it?",
     .checks = {
         {.course = magic_code, .said = plain("The MAGIC CODE reveals its off switch!"),
          .score = 0.5f},
         {.course = incantation, .said = plain("The INCANTATION gets rid of it!")},
         {.need = Need::princess, .said = plain("The Princess turns off the chainsaw.")},
         {.course = wheel_of_fire, .said = plain("The WHEEL OF FIRE doesn't harm a chainsaw!!!"),
          .result = Result::futile},
     },
     .failure = {plain("Sorry, you've failed this obstacle! Your adventurers fall down into a "
                       "heap!")}},

    {.id = SceneId::tiger,
     .text = "A nasty tiger springs towards you! Who can help?",
     .checks = {
         {.course = invisible, .said = plain("They all become INVISIBLE."), .score = 0.5f},
         {.course = magic_code, .said = plain("MAGIC CODE tames the tiger.")},
         {.course = wheel_of_fire, .said = plain("WHEEL OF FIRE scares off the tiger.")},
         {.course = super_strength, .said = plain("He fights him off with SUPER STRENGTH."),
          .effects = {Effect::injure_random}},
     },
     .failure = {plain("Sorry, you've failed this obstacle! Boy do your adventurers run!"),
                 {Effect::injure_random}}},

    {.id = SceneId::ice_block,
     .traps = true,
     .text = " becomes trapped in an ice block!! Who can save him?",
     .checks = {
         {.course = wheel_of_fire, .said = plain("WHEEL OF FIRE melts all the ice."),
          .score = 0.5f},
         {.course = knife, .said = plain("KNIFE chips the ice away.")},
         {.course = super_strength, .said = plain("He smashes him out with SUPER STRENGTH."),
          .effects = {Effect::injure_trapped}},
     },
     .failure = {plain("Sorry, you've failed this obstacle! You wait until he's thawed.")}},

    {.id = SceneId::oil_tanker,
     .text = "An oil tanker comes charging at you! Who can save you?",
     .checks = {
         {.course = floating, .said = plain("He uses FLOATING to escape."), .score = 0.5f},
         {.course = wheel_of_fire, .said = plain("WHEEL OF FIRE blows up the tanker.")},
     },
     .failure = {plain("Sorry, you've failed this obstacle! Your adventurers get sent flying!"),
                 {Effect::injure_random}}},

    {.id = SceneId::thief,
     .text = "You come upon a thief, breaking into a safe; he turns nasty! Who can save you?",
     .checks = {
         {.course = lock_pick, .said = plain("He uses LOCK PICK to help out the thief."),
          .score = 0.5f},
         {.course = knife, .said = plain("He throws a KNIFE at him. Eek! He runs off.")},
         {.need = Need::princess, .said = plain("The Princess calms him down."), .score = -0.5f},
     },
     .failure = {plain("Sorry, you've failed this obstacle! Your adventurers get beaten up by "
                       "the troll!"),
                 {Effect::injure_random}}},

    // The roll is drawn afresh on every try, whatever the adventurer holds.
    {.id = SceneId::guardsmen,
     .roll = {.sides = 5, .each_try = true},
     .text = "A troop of guardsmen are coming down the passage! Who can help?",
     .checks = {
         {.course = invisible,
          .said = plain("They all become INVISIBLE and the guards march past."),
          .score = 0.5f},
         {.course = incantation, .need = Need::roll_within, .roll = {3, 5},
          .said = plain("INCANTATION whistles up a storm to blow away the guards!!")},
         {.course = incantation, .need = Need::roll_within, .roll = {1, 2},
          .said = plain("He tries to use INCANTATION to whistle up a storm; but fails."),
          .result = Result::futile},
         {.course = super_strength,
          .said = plain("He starts a fight with SUPER STRENGTH - not a good plan."),
          .effects = {Effect::injure_random, Effect::start_fight},
          .result = Result::futile},
         {.course = knife, .need = Need::unfought,
          .said = plain("He starts a fight with KNIFE - not a good plan."),
          .effects = {Effect::injure_random},
          .result = Result::futile},
     },
     .failure = {plain("Sorry, you've failed this obstacle!  Your adventurers get beaten up!"),
                 {Effect::harsher_injuries, Effect::injure_random}}},

    {.id = SceneId::dragon_cage,
     .text = "Your adventurers fall into a cage with a fire-breathing dragon! Who can save you?",
     .checks = {
         {.course = lock_pick, .said = plain("He uses LOCK PICK to sneak you all out of the cage!"),
          .score = 0.5f},
         {.course = wheel_of_fire,
          .said = plain("He uses WHEEL OF FIRE to stop the dragon's fire whilst you escape the "
                        "cage!")},
         {.course = knife,
          .said = plain("He throws a KNIFE at him. Hardly enough to stop a dragon, but it gives "
                        "you time to all squeeze through the bars."),
          .score = -0.5f,
          .effects = {Effect::injure_random}},
         // The outcome finishes the row the call began.
         {.course = incantation,
          .call = named_open(" calls up the INCANTATION...."),
          .draw = {.sides = 5, .wins = {1, 1}},
          .said = plain("luckily it blows out the dragon's fire!"),
          .miss = plain("it fails."),
          .score = -0.5f},
     },
     .failure = {plain("Sorry, you've failed this obstacle! Your adventurers get scorched!"),
                 {Effect::injure_random, Effect::harsher_injuries, Effect::injure_random}}},
}};

// Stops the build if the entries are not in the order in_id_order expects, counting from frog. The
// array type cannot notice two swapped scenes, and a list that is too short would merely leave
// default-filled scenes at its end, so the order is tested separately. A new scene therefore needs
// its place in SceneId, its place in the table and a matching escape_scene_count.
static_assert(in_id_order(escape_scenes, SceneId::frog));

}  // namespace vorn
