/*
 * Plays the rescue of the princess: the first entry of an ordered table whose course the rescuer
 * holds decides the outcome. Three of the entries free her and add a bonus to the score, while the
 * last one hurts the rescuer badly instead. A rescuer with none of the courses gets the failure
 * line alone, without an injury.
 */
#include "mission/rescue.h"

#include <array>
#include <string_view>

#include "journey/casualties.h"

namespace vorn {

namespace {

struct RescueWay {
  int course;
  std::string_view message;
  float bonus;
  bool frees;  // otherwise the rescuer is badly hurt and fails
};

// The first course the rescuer holds decides; holding none of them fails quietly.
constexpr std::array<RescueWay, 4> rescue_ways{{
    {lock_pick, "He LOCK PICKs her cell door!", 5, true},
    {super_strength, "He knocks down her door with SUPER STRENGTH", 2, true},
    {incantation,
     "After several minutes the INCANTATION manages to get her out.She is soaked by its "
     "swizzling action though!!",
     1, true},
    {wheel_of_fire,
     "The WHEEL OF FIRE burns the door, the room and the pricess to tiny pieces. Oops!", 0,
     false},
}};

// Points into the constant table, or is null when no course helps. Table order decides between
// several courses: super_strength with incantation gives the bonus of 2, not 1.
const RescueWay* rescue_way(const GameState& state, int rescuer) {
  for (const RescueWay& way : rescue_ways)
    if (holds(state, rescuer, way.course)) return &way;
  return nullptr;
}

}  // namespace

void rescue_princess(Game& game) {
  Console& con = game.console;
  GameState& state = game.state;
  const int rescuer = state.princess_rescuer;
  const std::string& name = state.party[rescuer].name;

  con.clear_screen();
  con.set_colour(Colour::dark_grey);
  con.write_line("First, the Princess must be rescued.");
  con.set_colour(Colour::light_red);
  con.end_line();
  con.write_text(name);
  con.write_line(" tries to do it!!");
  con.end_line();
  con.pause();

  const RescueWay* way = rescue_way(state, rescuer);
  if (way) con.write_line(way->message);
  if (way && way->frees) {
    state.score += way->bonus;
    state.princess_freed = true;
  } else {
    // A way found here is one that does not free her; with no way at all there is no injury.
    if (way) injure_badly(game, rescuer);
    con.write_text(name);
    con.write_line(" was unable to rescue the princess.");
  }
  con.end_line();
  con.wait_for_space();
}

}  // namespace vorn
