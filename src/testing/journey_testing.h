#pragma once
// For the journey's tests: screen rows as plain text, and messages as the rows they fill.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/random_source.h"
#include "game/game_state.h"
#include "testing/phase_test.h"
#include "testing/rig.h"
#include "testing/scripted_random.h"

namespace vorn::testing {

using Rows = std::vector<std::string>;

// The draw that makes uniform_int(n) give k.
inline double pick(int k, int n) { return ScriptedRandom::pick(k, n); }

inline std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Rows first..last of the screen, trailing blanks dropped.
inline std::vector<std::string> rows(const Screen& screen, int first, int last) {
  std::vector<std::string> out;
  for (int row = first; row <= last; ++row) out.push_back(trimmed(screen.row_text(row)));
  return out;
}

// The `count` rows just above the cursor, then `with_cursor` rows from the cursor's own:
// the end of what was written.
inline std::vector<std::string> last_rows(const Console& console, int count, int with_cursor = 0) {
  return rows(console.screen(), console.row() - count, console.row() - 1 + with_cursor);
}

// choose_adventurer's list: the living who are not trapped, as " 1 . Ann".
inline std::vector<std::string> listed(const GameState& state) {
  std::vector<std::string> out;
  for (int a = 1; a <= party_size; ++a)
    if (!state.party[a].dead && a != state.trapped)
      out.push_back(" " + std::to_string(a) + " . " + state.party[a].name);
  return out;
}

// The rows that lines written from column 1 fill: a long one runs on over 80 columns.
inline std::vector<std::string> rows_of(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    std::size_t at = 0;
    do {
      out.push_back(trimmed(line.substr(at, screen_columns)));
      at += screen_columns;
    } while (at < line.size());
    if (!line.empty() && line.size() % screen_columns == 0) out.emplace_back();
  }
  return out;
}

// The first row at or below `from` that begins with `start`; 0 when there is none.
inline int row_starting(const Screen& screen, std::string_view start, int from = 1) {
  for (int row = from; row <= screen_rows; ++row)
    if (screen.row_text(row).starts_with(start)) return row;
  return 0;
}

// The journey's briefing and route list, then the given lines: what the screen shows from
// the route question on.
inline std::vector<std::string> after_route_briefing(std::vector<std::string> lines) {
  std::vector<std::string> all{
    "SQUIRE: You must get to Dr.Vorn's Castle. There are three routes.",
    "MERLIN: You must choose which way your band will find easiest - every adventurer has his "
    "strengths and weaknesses.",
    "",
    " 1. Through the perilous Pirate's Gorge - hidden pirates and booby traps await.",
    " 2. Negociate the maze, with its confusing and confounding doors and passages.",
    " 3. Traverse the marshes, avoiding bottomless bogs and water-soaked ground.",
    "",
  };
  all.insert(all.end(), lines.begin(), lines.end());
  return all;
}

// A game in the middle of a run, writing in the scenes' colour.
struct JourneyTest : PhaseTest {
  void SetUp() override {
    PhaseTest::SetUp();
    rig.console.set_colour(Colour::dark_grey);
  }
};

}  // namespace vorn::testing
