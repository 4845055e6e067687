/*
 * Fills the game state the school works on: the party's abilities from random draws, and the
 * courses from a fixed table, with the qualifications wiped.
 */
#include "school/party.h"

#include "game/data_tables.h"

namespace vorn {

void generate_party(Game& game) {
  // Adventurer by adventurer: physique, then the 75-draw, then the 70-draw.
  for (int a = 1; a <= party_size; ++a) {
    Adventurer& adventurer = game.state.party[a];
    adventurer.physique = uniform_int(game.random, 10);
    adventurer.stamina = 2;
    // The steps add up: physique 6 to 9 gives stamina 3, and 10 passes both for 4.
    if (adventurer.physique > 5) ++adventurer.stamina;
    if (adventurer.physique > 9) ++adventurer.stamina;
    const int gift = uniform_int(game.random, 75);
    const int handicap = uniform_int(game.random, 70);
    // Ranges from 1 + 100 - 70 = 31 to 75 + 100 - 1 = 174.
    adventurer.intellect = gift + 100 - handicap;
  }
}

void load_catalogue(Game& game) {
  GameState& state = game.state;
  state.qualifications = {};
  for (int c = 1; c <= course_total; ++c) {
    // Records count from 0, course numbers from 1.
    const CourseRecord& record = course_records[c - 1];
    state.catalogue[c] = Course{.name = std::string(record.name),
                                .days = record.days,
                                .physique_required = record.physique_required,
                                .intellect_required = record.intellect_required,
                                .holders = 0};
  }
}

}  // namespace vorn
