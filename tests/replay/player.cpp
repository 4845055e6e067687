/*
 * Answers the game's questions from what stands on the screen, in one of three styles.
 * Player::answer sorts questions by their wording and by whether a route has been chosen: courses
 * are picked before the journey, and adventurers for scenes after it. The graduation list is read
 * once it is shown, and the route, castle and scene choices of the reckless and wise styles rest
 * on it. That knowledge lasts for one game and is dropped at the replay question.
 */
#include "replay/player.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

namespace vorn::replay {

namespace {

using testing::Question;

// The order matters: names are typed in this order, so names[a - 1] belongs to the adventurer the
// game lists as number a.
constexpr std::array<std::string_view, 6> names{"Ann", "Bob", "Cy", "Dee", "Ed", "Flo"};
// The index is the course number used throughout, from 1 to 8; the empty entry keeps 0 free to
// mean no course.
constexpr std::array<std::string_view, 9> course_names{
    "",      "Magic Code", "Super Strength", "Invisible",  "Floating",
    "Knife", "Wheel of Fire", "Lock Pick",   "Incantation"};

// Courses that get a party past a scene, by a phrase of the scene's text.
struct SceneCourses {
  // Must match the screen's wording and capitals exactly.
  std::string_view phrase;
  // In order of preference, since the wise style tries them from the left; places not filled are
  // 0.
  std::array<int, 4> solving;  // 0 for none
  std::array<int, 2> hurting;  // held without a solving course: the holder's try hurts
  bool failure_hurts;          // the obstacle's failure injures someone
};

constexpr std::array<SceneCourses, 28> scenes{{
    {"pile of fallen rocks", {4, 2, 8}, {}, false},
    {"Giant Troll", {3, 2, 8, 6}, {}, true},
    {"locked wooden door", {7, 1}, {}, true},
    {"guard on duty", {3, 6, 5}, {}, true},
    {"evil Wizard", {1, 3, 6, 8}, {}, true},
    {"too dark", {6, 8}, {}, false},
    {"pit of fire", {6, 4, 8}, {}, false},
    {"loads of spikes", {4, 6, 5}, {}, true},
    {"electric wire", {4, 1, 8}, {}, true},
    {"oil slick", {6, 4, 8}, {}, false},
    {"rope bridge", {5, 6, 3}, {}, true},
    {"massive boulder", {2, 8}, {}, false},
    {"doors slam shut", {8, 7, 2, 1}, {6}, true},
    {"ancient pyramid", {1, 7}, {}, false},
    {"evil bramble", {5, 1}, {}, true},
    {"huge frog", {2, 6}, {}, false},
    {"Chinese Man", {1, 5, 8}, {}, false},
    {"huge metal door", {7}, {}, true},
    {"big tree roots", {5, 2}, {6}, true},
    {"long drop", {4, 8}, {}, false},
    {"a river", {4, 6, 8}, {}, false},
    {"chain saw", {1, 8}, {}, false},
    {"nasty tiger", {3, 1, 6, 2}, {}, true},
    {"ice block", {6, 5, 2}, {}, false},
    {"oil tanker", {4, 6}, {}, true},
    {"a thief", {7, 5}, {}, true},
    {"troop of guardsmen", {3, 8}, {2, 5}, true},
    {"fire-breathing dragon", {7, 6, 5, 8}, {}, true},
}};

// Only the right end is cut, as listed_number relies on the leading space.
std::string trim(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// " 3 . Cy": a row of an adventurer list, by the number it gives.
int listed_number(const std::string& row) {
  // Anything but a list row gives 0. So does a number without a name, since " 3 . " is trimmed to
  // four characters.
  if (row.size() < 5 || row[0] != ' ' || row.substr(2, 3) != " . ") return 0;
  return row[1] >= '1' && row[1] <= '6' ? row[1] - '0' : 0;
}

class Player {
 public:
  Player(const Console& console, Style style, int habits, int replays)
      : console_(console), style_(style), replays_(replays) {
    // Seeding comes before the first draw, so that the habits number settles both the traits below
    // and the later picks.
    choices_.seed(habits * 1.25);
    studies_ = uniform_int(choices_, 5);
    // A draw of 1 or 2 makes this 3 or 4, so a test of pick(4) <= spite_ passes three times in
    // four, or always.
    spite_ = 2 + uniform_int(choices_, 2);
  }

  std::string answer(const Question& q) {
    const std::string& p = q.prompt;
    if (q.space_wait) {
      // The list must be read now, at this wait, because later screens no longer need to hold it.
      if (screen_holds("MERLIN: Here we go")) read_graduation();
      return " ";
    }
    if (p.starts_with("Press Enter") || p.starts_with("Press ENTER")) return "\r";
    if (p.starts_with("Enter your name:")) return "Tester\r";
    if (p.starts_with("Enter a name:")) return std::string(names[named_++ % 6]) + "\r";
    if (p.starts_with("HUGH: Would you like instructions")) return "N\r";
    // What was learnt belongs to the game just ended. With replays at 1 the first such question
    // gets "y" and the next "n".
    if (p.starts_with("MERLIN: Another go")) {
      travelling_ = false;
      named_ = 0;
      failures_ = 0;
      courses_.clear();
      given_.clear();
      return replays_-- > 0 ? "y\r" : "n\r";
    }
    if (p.starts_with("Which route")) {
      travelling_ = true;
      return number(route());
    }
    // Has to come before the travelling_ test, which would send these questions to scene_choice.
    if (p.find("adventurer") != std::string::npos) return number(castle_task(p));
    if (!travelling_) {
      // After a refusal the pick is free: a party with a fixed course, such as 8, would otherwise
      // give the refused answer again and again.
      const bool held = q.above.ends_with(": I can already do THAT.");
      return number(held ? pick(8) : course());
    }
    return number(scene_choice());
  }

 private:
  static std::string number(int n) { return std::to_string(n) + "\r"; }
  // Gives 1 to n, so uses as an index subtract 1.
  int pick(int n) { return uniform_int(choices_, n); }

  std::string row(int r) const { return trim(console_.screen().row_text(r)); }

  bool screen_holds(std::string_view start) const {
    for (int r = 1; r <= screen_rows; ++r)
      if (row(r).starts_with(start)) return true;
    return false;
  }

  bool holds(int adventurer, int course) const {
    const auto found = courses_.find(adventurer);
    return found != courses_.end() && found->second.count(course) > 0;
  }

  // The graduation list still stands above MERLIN's reminder: name, "- ", courses.
  void read_graduation() {
    // Stays set from row to row, so a row without a name adds its courses to the adventurer named
    // above it. Rows before the first name are skipped.
    int current = 0;
    for (int r = 1; r <= screen_rows; ++r) {
      std::string text = row(r);
      for (int a = 1; a <= 6; ++a) {
        const std::string start = std::string(names[a - 1]) + "- ";
        if (text.starts_with(start)) current = a, text = text.substr(start.size());
      }
      if (current == 0) continue;
      for (int c = 1; c <= 8; ++c)
        if (text.find(std::string(course_names[c]) + ",") != std::string::npos)
          courses_[current].insert(c);
    }
  }

  int course() {
    if (style_ == Style::careless) return pick(8);
    switch (studies_) {
      case 1: return 8;                          // a party that learns little
      case 2: return pick(2) == 1 ? 2 : 5;       // fighters
      case 3: return pick(2) == 1 ? 6 : 4;       // fire and floating
      case 4: return std::array{2, 5, 6, 4, 8}[static_cast<std::size_t>(pick(5) - 1)];
      default: return pick(8);
    }
  }

  // Counts pairs of adventurer and course, so somebody with two of the courses counts twice.
  int holders(std::initializer_list<int> courses) const {
    int count = 0;
    for (int a = 1; a <= 6; ++a)
      for (int c : courses) count += holds(a, c);
    return count;
  }

  // With weights {2, 9} and {5, 9}, two holders of course 2 and one of course 5 give 18 + 9 = 27.
  int weighted(std::initializer_list<std::pair<int, int>> weights) const {
    int sum = 0;
    for (const auto& [course, weight] : weights) sum += weight * holders({course});
    return sum;
  }

  int route() {
    if (style_ == Style::careless) return pick(3);
    if (style_ == Style::wise) {
      const std::array<int, 3> safe{weighted({{2, 9}, {5, 9}, {3, 4}}),
                                    weighted({{1, 8}, {7, 6}, {8, 3}}),
                                    weighted({{6, 7}, {4, 7}, {1, 6}})};
      // On a tie the first highest score wins, so a party with no known courses takes route 1.
      return static_cast<int>(std::max_element(safe.begin(), safe.end()) - safe.begin()) + 1;
    }
    // The gorge costs two stamina a mishap, the marsh one: go where mishaps are likeliest.
    const int gorge = weighted({{2, 9}, {5, 9}, {3, 4}});
    const int marsh = weighted({{6, 7}, {4, 7}, {1, 6}});
    // With spite_ at 3, a gorge score of 40 against a marsh score of 6 exceeds 36 and gives route
    // 3; with spite_ at 4 the bound is 46 and the answer is route 1.
    return gorge <= marsh + 10 * spite_ ? 1 : 3;
  }

  int castle_task(const std::string& prompt) {
    failures_ = 0;  // the escape run counts afresh
    if (style_ == Style::careless) return pick(6);
    if (style_ == Style::wise) return wise_task(prompt);
    // A rescuer whose only way in is the Wheel of Fire is badly hurt.
    if (prompt.find("princess") != std::string::npos) {
      for (int a = 1; a <= 6; ++a)
        if (holds(a, 6) && !holds(a, 7) && !holds(a, 2) && !holds(a, 8) && pick(4) <= spite_)
          return a;
    }
    // Fighters who cannot hurt the villain die by his revenge.
    if (prompt.find("fight") != std::string::npos) {
      // Each adventurer who fits is taken two times in three, so the lowest number is likeliest
      // but not certain. If all are passed over, the pick below is open to everyone.
      for (int a = 1; a <= 6; ++a)
        if (!holds(a, 2) && !holds(a, 5) && !holds(a, 6) && !holds(a, 8) && pick(3) > 1) return a;
    }
    return pick(6);
  }

  // The best adventurer for the task not yet given one; refused numbers are asked again.
  int wise_task(const std::string& prompt) {
    // Scores one adventurer for the task the prompt names. For the princess, Lock Pick with the
    // Wheel of Fire gives 4 - 1 = 3, level with Super Strength alone.
    const auto worth = [&](int a) {
      if (prompt.find("princess") != std::string::npos)
        return 4.0 * holds(a, 7) + 3.0 * holds(a, 2) + 2.0 * holds(a, 8) - holds(a, 6);
      if (prompt.find("bomb") != std::string::npos)
        return 2.0 * holds(a, 3) + 2.0 * holds(a, 4) + holds(a, 1) + 0.5 * holds(a, 8);
      return 3.0 * holds(a, 8) + 2.5 * holds(a, 6) + 1.5 * holds(a, 5) + holds(a, 2);
    };
    // 0 means nobody found yet. Only a higher score replaces the best so far, so ties go to the
    // lower number.
    int best = 0;
    for (int a = 1; a <= 6; ++a)
      if (given_.count(a) == 0 && (best == 0 || worth(a) > worth(best))) best = a;
    // Marked before the game has accepted the number, so that after a refusal the next best is
    // offered.
    given_.insert(best);
    return best;
  }

  // The scene whose text stands nearest above the list.
  const SceneCourses* scene() const {
    for (int r = console_.row() - 1; r >= 1; --r) {
      // Two rows are joined because a phrase may run over the right edge into the next row.
      const std::string text = row(r) + (r < screen_rows ? row(r + 1) : "");
      for (const SceneCourses& s : scenes)
        if (text.find(s.phrase) != std::string::npos) return &s;
      if (!text.empty() && listed_number(row(r)) == 0) break;
    }
    return nullptr;
  }

  // Whether the list above the prompt is a scene's second try.
  bool second_try() const {
    // Climbing from the prompt, the nearest telling row decides: a reply or a line spoken by
    // SQUIRE or MERLIN means that any retry message further up belongs to something earlier.
    for (int r = console_.row() - 1; r >= 1; --r) {
      const std::string text = row(r);
      if (text == "Try someone else.") return true;
      if (text.starts_with("? ") || text.starts_with("SQUIRE: ") || text.starts_with("MERLIN: "))
        return false;
    }
    return false;
  }

  int scene_choice() {
    std::vector<int> listed;
    // Collects from the prompt upwards, so the numbers stand in reverse order, and ends at the
    // first row that is not a list row.
    for (int r = console_.row() - 1; r >= 1 && listed_number(row(r)) != 0; --r)
      listed.push_back(listed_number(row(r)));
    if (listed.empty()) return pick(6);
    const auto any_of = [this](const std::vector<int>& v) {
      return v[static_cast<std::size_t>(pick(static_cast<int>(v.size())) - 1)];
    };
    const SceneCourses* s = style_ == Style::careless ? nullptr : scene();
    if (s == nullptr) return any_of(listed);
    if (style_ == Style::wise) {
      // Course order outranks list order. At the rope bridge, with {5, 6, 3}, a holder of 5 is
      // sent before a holder of 6 wherever they stand in the list.
      for (int c : s->solving)
        for (int a : listed)
          if (c != 0 && holds(a, c)) return a;
      return any_of(listed);
    }
    // Everyone listed goes into exactly one group, and solving wins: with the troop of guardsmen,
    // a holder of both 3 and 2 counts as solving.
    std::vector<int> hurting, helpless, solving;
    for (int a : listed) {
      bool solves = false, hurts = false;
      for (int c : s->solving) solves = solves || (c != 0 && holds(a, c));
      for (int c : s->hurting) hurts = hurts || (c != 0 && holds(a, c));
      (solves ? solving : hurts ? hurting : helpless).push_back(a);
    }
    // Hurt the party as often as it can without a fifth failed obstacle in the run.
    const bool second = second_try();
    // At four counted failures no more are risked, and the draw is then not made at all.
    const bool may_fail = failures_ < 4 && pick(4) <= spite_;
    int chosen = 0;
    if (!hurting.empty() && may_fail) chosen = any_of(hurting);
    else if (!helpless.empty() && may_fail && s->failure_hurts) chosen = any_of(helpless);
    else if (!solving.empty()) chosen = any_of(solving);
    else chosen = any_of(listed);
    // True also when nobody listed could solve the scene and the choice was left to chance.
    const bool fails = std::find(solving.begin(), solving.end(), chosen) == solving.end();
    if (fails && second) ++failures_;
    return chosen;
  }

  const Console& console_;
  Style style_;
  int replays_;
  SeededRandom choices_;
  int studies_ = 1;
  int spite_ = 1;  // how often a helpless adventurer is sent, in fourths
  int named_ = 0;
  int failures_ = 0;  // obstacles this run that the player chose to fail
  bool travelling_ = false;
  std::map<int, std::set<int>> courses_;
  std::set<int> given_;  // adventurers given a castle task
};

}  // namespace

testing::AnsweringKeyboard::Answer make_player(const Console& console, Style style, int habits,
                                               int replays) {
  // Shared, so that copies of the returned function go on with the same player and its memory. The
  // player keeps a reference to the console, which must outlive them all.
  auto player = std::make_shared<Player>(console, style, habits, replays);
  return [player](const Question& q) { return player->answer(q); };
}

}  // namespace vorn::replay
