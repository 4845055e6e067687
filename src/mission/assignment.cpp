#include "mission/assignment.h"

#include <array>
#include <string_view>

#include "console/number_format.h"

namespace vorn {

namespace {

struct TaskPrompt {
  std::string_view prompt;
  int GameState::*field;
  bool relist;  // a refused reply shows the party list again
};

constexpr std::array<TaskPrompt, 5> task_prompts{{
    {"Which adventurer to get the princess :", &GameState::princess_rescuer, true},
    {"First adventurer to plant the bomb:", &GameState::bomb_planter_1, false},
    {"Second adventurer to plant the bomb:", &GameState::bomb_planter_2, false},
    {"First adventurer to fight Dr.Vorn:", &GameState::fighter_1, false},
    {"Second adventurer to fight Dr.Vorn:", &GameState::fighter_2, false},
}};

// Everyone, dead or alive, by number.
void list_party(Game& game) {
  Console& con = game.console;
  con.set_colour(Colour::light_grey);
  for (int a = 1; a <= party_size; ++a) {
    con.write_number(a);
    con.write_text(". ");
    con.write_line(game.state.party[a].name);
  }
  con.end_line();
}

// Asks until the reply, tested as typed, names an adventurer without a task.
int ask_for_adventurer(Game& game, const TaskPrompt& task) {
  for (;;) {
    const float reply = single_precision(game.console.read_number(task.prompt, false));
    if (reply >= 1 && reply <= party_size) {
      const int a = round_half_even(reply);
      if (!game.state.party[a].assigned) return a;
    }
    if (task.relist) list_party(game);
  }
}

// The one adventurer left over defends the corridor, unless he is dead.
int pick_defender(const GameState& state) {
  for (int a = party_size; a >= 1; --a)
    if (!state.party[a].assigned && !state.party[a].dead) return a;
  return 0;
}

}  // namespace

void assign_tasks(Game& game) {
  GameState& state = game.state;
  list_party(game);
  for (const TaskPrompt& task : task_prompts) {
    const int a = ask_for_adventurer(game, task);
    state.*task.field = a;
    state.party[a].assigned = true;
  }
  state.corridor_defender = pick_defender(state);
}

}  // namespace vorn
