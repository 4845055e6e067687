/*
 * Runs the duel: two fighters take one turn each, then the villain's remaining energy decides
 * between his death and theirs. A turn walks a fixed table of attacks and makes each one whose
 * courses the fighter holds, taking its damage from state.villain_energy. That energy is set to
 * 100 before the first turn, keeps its fraction between turns and may fall below zero; it is
 * floored and limited at 0 only after both. Draws are taken in table order, so reordering the
 * attacks changes which draw each one gets.
 */
#include "mission/duel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace vorn {

namespace {

// Damage is the base plus each spread times its own draw: the punch, with base 5 and spread 10,
// takes 10 on a draw of 0.5.
struct Attack {
  std::array<int, 2> courses;  // all needed; 0 fills an unused place
  std::string_view text;
  float base;
  std::array<float, 2> spreads;  // each non-zero spread is a fresh draw times it
  std::string_view reply;
};

constexpr std::array<Attack, 5> attacks{{
    {{invisible, floating}, " becomes INVISIBLE and FLOATs around to dodge the Doctor!", 1,
     {5, 0}, "DR VORN: Grr!"},
    {{super_strength, 0}, " uses SUPER STRENGTH to punch the Doctor!", 5, {10, 0},
     "DR VORN: Oof!"},
    {{knife, 0}, " stabs the Doctor with his KNIFE", 10, {5, 5}, "DR VORN: Ouch!"},
    {{wheel_of_fire, 0}, " uses WHEEL OF FIRE to attack Dr.Vorn!", 15, {10, 5},
     "DR VORN: NYeeps!"},
    {{incantation, 0}, " uses INCANTATION to throw Dr.Vorn round the room!", 20, {10, 10},
     "DR VORN: Waaaaa!"},
}};

// A place of 0 counts as met, so the punch needs super_strength alone while the dodge needs both
// of its courses.
bool can_make(const GameState& state, int fighter, const Attack& attack) {
  return std::all_of(attack.courses.begin(), attack.courses.end(),
                     [&](int c) { return c == 0 || holds(state, fighter, c); });
}

float damage(Game& game, const Attack& attack) {
  float amount = attack.base;
  // An unused spread must not take a draw, or every later attack would get a different number from
  // the same sequence.
  for (float spread : attack.spreads)
    if (spread != 0) amount += spread * uniform_single(game.random);
  return amount;
}

void report_energy(Console& con, std::string_view opening, float energy) {
  con.write_text(opening);
  con.write_number(energy);
  con.write_line("% energy left!");
}

}  // namespace

void duel_turn(Game& game, int fighter) {
  Console& con = game.console;
  GameState& state = game.state;
  con.set_colour(Colour::light_grey);
  // Not limited at 0: a turn after a crushing first one opens below zero.
  report_energy(con, "Vorn has ", std::floor(state.villain_energy));
  con.pause();
  // The energy is not checked between attacks, so a fighter plays out the whole list even when the
  // villain is already below zero.
  for (const Attack& attack : attacks) {
    if (!can_make(state, fighter, attack)) continue;
    con.set_colour(Colour::light_blue);
    con.write_text(state.party[fighter].name);
    con.write_line(attack.text);
    state.villain_energy -= damage(game, attack);
    con.set_colour(Colour::dark_grey);
    con.write_line(attack.reply);
    con.pause();
  }
  con.pause();
}

void fight_villain(Game& game) {
  Console& con = game.console;
  GameState& state = game.state;
  con.clear_screen();
  con.set_colour(Colour::dark_grey);
  con.write_line("Next, face Dr.Vorn himself!");
  con.end_line();

  state.villain_energy = 100;
  duel_turn(game, state.fighter_1);
  duel_turn(game, state.fighter_2);

  con.set_colour(Colour::light_grey);
  // Flooring makes the exact comparison with 0 below work and agree with the number shown: 0.7
  // becomes 0 and kills him, and -3.2 becomes -4 and is then raised to 0.
  state.villain_energy = std::max(std::floor(state.villain_energy), 0.0f);
  report_energy(con, "Dr.Vorn has ", state.villain_energy);
  con.pause();

  con.set_colour(Colour::yellow);
  if (state.villain_energy == 0) {
    con.end_line();
    con.write_line("Dr.Vorn is dead!!!");
    state.score += 10;
  } else {
    Adventurer& first = state.party[state.fighter_1];
    Adventurer& second = state.party[state.fighter_2];
    con.set_colour(Colour::dark_grey);
    con.write_text("DR VORN: You didn't finish me,");
    con.write_text(first.name);
    con.write_text(" and ");
    con.write_text(second.name);
    con.write_line(" so I'LL finish YOU!!!!");
    con.pause();
    con.end_line();
    con.write_line("Doctor Vorn has just sent them up in smoke.");
    // Their deaths are told by the villain alone, so no check announces them later.
    first.dead = true;
    second.dead = true;
  }
  con.end_line();
  con.wait_for_space();
}

}  // namespace vorn
