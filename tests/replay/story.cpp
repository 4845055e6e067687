#include "replay/story.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "console/utf8.h"

namespace vorn::replay {

namespace {

constexpr std::string_view failure_line =
    "MERLIN: Oh dear.It seems to me as if you failed.That is not good news for anyone!";
constexpr std::string_view success_line = "MERLIN: Well done!!!!!";
constexpr std::string_view replay_question = "MERLIN: Another go Y/N:";
constexpr std::string_view obstacle_failed = "Sorry, you've failed this obstacle!";

struct Phase {
  std::string_view opening;  // the row that starts it
  std::string_view name;
};

constexpr std::array<Phase, 4> phases{{
    {"SQUIRE: You must get to Dr.Vorn's Castle. There are three routes.", "journey"},
    {"SQUIRE: You are approaching Dr.Vorn's Castle. The mission is in three stages.",
     "approach run"},
    {"SQUIRE: Your second objective is to destroy Dr.Vorn! Now you must venture deep into "
     "his castle!",
     "mission"},
    {"MERLIN: Great,guys! Now escape-quickly!!", "escape run"},
}};

std::string trimmed(const std::u32string& row) {
  const std::size_t last = row.find_last_not_of(U' ');
  return encode_utf8(last == std::u32string::npos ? std::u32string() : row.substr(0, last + 1));
}

bool rows_match(const Snapshot& before, int row_before, const Snapshot& after, int row_after) {
  return before.text[row_before] == after.text[row_after] &&
         before.colours[row_before] == after.colours[row_after];
}

// How far the text rows above the old cursor moved up, if they are still there. Blank
// rows alone prove nothing: a cleared screen starts with them too.
std::optional<int> rows_scrolled(const Moment& before, const Moment& after) {
  const int kept = before.row - 1;  // rows above the prompt, which typing leaves alone
  for (int scroll = 0; scroll < kept; ++scroll) {
    bool same = true;
    bool shown = false;
    for (int r = scroll; r < kept && same; ++r) {
      same = rows_match(before.screen, r, after.screen, r - scroll);
      shown = shown || before.screen.text[r].find_first_not_of(U' ') != std::u32string::npos;
    }
    if (same && shown) return scroll;
  }
  return std::nullopt;
}

bool starts(const std::string& row, std::string_view start) { return row.rfind(start, 0) == 0; }

// How many adventurers named in the introduction have not been told dead: by an injury
// or a party check (" is dead!") or by the villain's revenge on both fighters.
int left_alive(const std::vector<std::string>& story, std::size_t first, std::size_t last) {
  constexpr std::string_view naming = "Enter a name:";
  constexpr std::string_view revenge = "DR VORN: You didn't finish me,";
  std::vector<std::string> names, dead;
  for (std::size_t i = first; i < last; ++i) {
    const std::string& row = story[i];
    if (starts(row, naming)) names.push_back(row.substr(naming.size()));
    if (row.ends_with(" is dead!")) dead.push_back(row.substr(0, row.size() - 9));
    if (starts(row, revenge)) {
      const std::string pair = row.substr(revenge.size(), row.find(" so I'LL") - revenge.size());
      const std::size_t and_at = pair.find(" and ");
      dead.push_back(pair.substr(0, and_at));
      if (and_at != std::string::npos) dead.push_back(pair.substr(and_at + 5));
    }
  }
  return static_cast<int>(std::count_if(names.begin(), names.end(), [&](const std::string& n) {
    return std::find(dead.begin(), dead.end(), n) == dead.end();
  }));
}

// Why the game that wrote rows [first, failure) took the failure ending.
std::string failure_cause(const std::vector<std::string>& story, std::size_t first,
                          std::size_t failure) {
  std::string_view phase = "before the journey";
  std::size_t phase_start = first;
  for (std::size_t i = first; i < failure; ++i) {
    for (const Phase& p : phases) {
      if (story[i] == p.opening) phase = p.name, phase_start = i;
    }
  }
  const bool in_run = phase == "approach run" || phase == "escape run";
  int failed = 0;
  std::size_t last_reply = phase_start, last_failed = phase_start, last_retry = phase_start;
  for (std::size_t i = phase_start; i < failure; ++i) {
    if (starts(story[i], "? ")) last_reply = i;
    if (story[i] == "Try someone else.") last_retry = i;
    if (starts(story[i], obstacle_failed)) last_failed = i, ++failed;
  }
  const std::string where = " (" + std::string(phase) + ")";
  const int alive = left_alive(story, first, failure);
  const bool nobody_alive = alive == 0;
  // A second try whose list came out empty: nobody answered after "Try someone else.".
  if (in_run && last_retry > last_reply && nobody_alive)
    return "failure: nobody left to choose" + where;
  if (in_run && failed == 5 && last_failed > last_reply)
    return "failure: fifth failed obstacle" + where + ", " + std::to_string(alive) + " left alive";
  if (failed < 5 && nobody_alive) return "failure: nobody alive at a party check" + where;
  return "failure: unexplained" + where + ", " + std::to_string(failed) + " failed obstacles";
}

}  // namespace

std::vector<std::string> story_of(const std::vector<Moment>& moments) {
  std::vector<std::u32string> rows;
  for (std::size_t i = 0; i < moments.size(); ++i) {
    const Moment& now = moments[i];
    int from = 0;
    if (i > 0) {
      const auto scroll = rows_scrolled(moments[i - 1], now);
      if (scroll) from = moments[i - 1].row - 1 - *scroll;
      // The previous prompt's row comes again, now holding the reply.
      if (scroll && !rows.empty()) rows.pop_back();
    }
    for (int r = from; r < now.row; ++r) rows.push_back(now.screen.text[r]);
  }
  // A row written up to its last column goes on in the next: one line of text.
  std::vector<std::string> story;
  std::u32string line;
  for (const std::u32string& row : rows) {
    line += row;
    if (row.back() != U' ') continue;
    story.push_back(trimmed(line));
    line.clear();
  }
  if (!line.empty()) story.push_back(trimmed(line));
  return story;
}

std::vector<std::string> endings_of(const std::vector<std::string>& story) {
  constexpr std::size_t none = std::string::npos;  // no such line yet in this game
  std::vector<std::string> endings;
  std::size_t game_start = 0;
  std::size_t success = none, failure = none;
  for (std::size_t i = 0; i < story.size(); ++i) {
    if (story[i] == success_line && success == none) success = i;
    if (story[i] == failure_line && failure == none) failure = i;
    if (!starts(story[i], replay_question)) continue;
    std::string ending = "no ending";
    if (success != none && failure != none) ending = "both endings";
    else if (success != none) ending = "success";
    else if (failure != none) ending = failure_cause(story, game_start, failure);
    const auto end = story.begin() + static_cast<std::ptrdiff_t>(i);
    const std::size_t ended_at = success != none ? success : failure != none ? failure : i;
    const auto ended = story.begin() + static_cast<std::ptrdiff_t>(ended_at);
    if (ended != end && std::find(ended, end, "High Scores") == end)
      ending += ", without the high-score table";
    endings.push_back(ending);
    game_start = i + 1;
    success = none;
    failure = none;
  }
  return endings;
}

}  // namespace vorn::replay
