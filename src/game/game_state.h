#pragma once
// The one record of a game: the party, the catalogue, the qualifications, the score
// and the counters and flags of every phase. reset_game_state clears all of it.
#include <array>
#include <string>

namespace vorn {

inline constexpr int party_size = 6;     // adventurers 1..6; entry 0 is "no-one"
inline constexpr int course_total = 8;   // courses 1..8; 0 means no course
inline constexpr int used_table_size = 31;

enum CourseNumber : int {
  magic_code = 1,
  super_strength = 2,
  invisible = 3,
  floating = 4,
  knife = 5,
  wheel_of_fire = 6,
  lock_pick = 7,
  incantation = 8,
};

struct Adventurer {
  std::string name;
  int physique = 0;        // 1..10
  int intellect = 0;       // 31..174
  int stamina = 0;         // 2..4 at first, only lowered; dead below 0
  int current_course = 0;  // 0 = not studying
  int days_on_course = 0;
  bool training_over = false;
  bool dead = false;
  bool assigned = false;
};

struct Course {
  std::string name;
  int days = 0;
  int physique_required = 0;
  int intellect_required = 0;
  int holders = 0;  // counted when the journey starts
};

// QualificationMatrix[course][adventurer] is 1 once the adventurer passed that exam.
using QualificationMatrix = std::array<std::array<int, party_size + 1>, course_total + 1>;

struct GameState {
  // Fixed values, set at every start.
  int course_count = 0;
  float game_version = 0;
  std::string villain_name;
  std::string credit_text;
  std::array<std::string, 4> ordinal_words{};  // 1..3
  std::array<std::string, 3> rating_words{};   // 0..2

  std::array<Adventurer, party_size + 1> party{};
  std::array<Course, course_total + 1> catalogue{};
  QualificationMatrix qualifications{};

  std::string player_name;
  float score = 0;
  bool replay_requested = false;

  // Term.
  int day = 0;

  // Journey.
  int route = 0;
  int route_rating = 0;
  int failed_obstacles = 0;
  int attempt_state = 0;  // 0 first try, 1 second try, 2 failed
  int extra_injury = 0;
  int trapped = 0;
  int living_count = 0;
  std::array<bool, used_table_size> approach_used{};
  std::array<bool, used_table_size> escape_used{};

  // Mission.
  int princess_rescuer = 0;
  int bomb_planter_1 = 0;
  int bomb_planter_2 = 0;
  int fighter_1 = 0;
  int fighter_2 = 0;
  int corridor_defender = 0;
  std::array<bool, course_total + 1> team_courses{};
  bool princess_freed = false;
  float villain_energy = 0;
};

// Every field back to its initial value, the first game and every replay.
void reset_game_state(GameState& state);

// Whether adventurer a has passed course c.
inline bool holds(const GameState& state, int adventurer, int course) {
  return state.qualifications[course][adventurer] == 1;
}

}  // namespace vorn
