// A whole term at the school, from the abilities to the graduation, on scripted keys and draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "school/graduation.h"
#include "school/party.h"
#include "school/term.h"
#include "testing/rig.h"
#include "testing/screen_checks.h"

namespace vorn {
namespace {

using namespace testing;

// Every reply of the term in the order asked; "" answers "Press Enter".
const std::vector<std::string> term_replies = {
    "5", "5", "8", "1", "7", "3",  // first courses: Ann, Bob Knife; Cy Incantation; ...
    "2",                           // day 2: Ann, after passing Knife
    "8",                           // day 2: Bob, after failing it
    "7",                           // day 3: Ed retakes Lock Pick
    "9", "4",                      // day 4: Dee, the 9 refused
    "4", "1",                      // day 5: Ann, Flo
    "6", "2",                      // day 6: Cy, Ed
    "3",                           // day 7: Dee
    "7", "8",                      // day 8: Ann, Bob
    "5", "7",                      // day 9: Ed, Flo
    "1", "5", "4",                 // day 11: Ann, Cy, Ed
    "6", "8",                      // day 12: Dee, Flo
    "8", "1",                      // day 13: Cy asks for Incantation again, then Magic Code
    "8", "3",                      // day 14: Bob, Ed
    "3",                           // day 15: Ann
    "2", "8",                      // day 17: Cy; Dee takes Incantation, too late to sit it
    "5",                           // day 18: Flo, who has no Knife yet
    "",                            // day 19: no more time for Ed
    "", "", "", "",                // day 20: nor for Ann, Bob, Cy and Flo
};

// The thirty exams in the order sat: {physical bonus, intelligence bonus}.
std::vector<std::pair<int, int>> exam_bonuses() {
  std::vector<std::pair<int, int>> bonuses(30, {0, 0});
  bonuses[1] = {0, 12};  // Bob's Knife on day 2
  bonuses[6] = {0, 10};  // Cy's Incantation on day 6: 120 + 10 reaches 130
  bonuses[7] = {0, 5};   // Ed's second Lock Pick on day 6: 90 + 5 reaches 95
  return bonuses;
}

void add_banner_draws(testing::GameRig& rig) {
  for (int i = 0; i < 2 * screen_columns; ++i) rig.draws.add_pick(1 + i % 2, 2);
}

// Scripts the abilities, the draws of the whole school and the first `replies` replies.
void script_school(testing::GameRig& rig, std::size_t replies) {
  struct Draws { int physique, gift, handicap; };
  constexpr Draws party[] = {
      {10, 75, 1},   // Ann: physique 10, intellect 174
      {5, 1, 70},    // Bob: 5, 31
      {6, 30, 10},   // Cy: 6, 120
      {3, 50, 50},   // Dee: 3, 100
      {9, 20, 30},   // Ed: 9, 90
      {1, 45, 5},    // Flo: 1, 140
  };
  for (const Draws& d : party)
    rig.draws.add_pick(d.physique, 10).add_pick(d.gift, 75).add_pick(d.handicap, 70);
  add_banner_draws(rig);
  for (auto [physical, intelligence] : exam_bonuses())
    rig.draws.add_pick(physical + 1, 2).add_pick(intelligence + 1, 13);
  add_banner_draws(rig);
  rig.draws.set_then(std::nullopt);
  for (std::size_t i = 0; i < replies; ++i) rig.keys.line(term_replies[i]);
}

void play_school(testing::GameRig& rig) {
  generate_party(rig.game);
  load_catalogue(rig.game);
  first_course_choice(rig.game);
  run_term(rig.game);
  show_graduation(rig.game);
}

void expect_menu(const Screen& screen, int first_row, std::initializer_list<int> held) {
  const char* lines[] = {" 1 . Magic Code", " 2 . Super Strength", " 3 . Invisible",
                         " 4 . Floating",   " 5 . Knife",          " 6 . Wheel of Fire",
                         " 7 . Lock Pick",  " 8 . Incantation"};
  for (int c = 1; c <= course_total; ++c) {
    const int row = first_row + c - 1;
    const bool is_held = std::find(held.begin(), held.end(), c) != held.end();
    EXPECT_TRUE(row_is(screen, row, lines[c - 1]));
    EXPECT_TRUE(colours_are(screen, row, paint(lines[c - 1], is_held ? '4' : 'c')));
  }
}

TEST(SchoolPlay, AnnPassesKnifeOnDay2AndIsAskedForHerNextCourse) {
  testing::GameRig rig;
  script_school(rig, 6);  // the first courses only
  EXPECT_THROW(play_school(rig), InputClosed);

  const Screen& s = rig.screen();
  EXPECT_EQ(rig.state().day, 2);
  const std::pair<int, std::string_view> rows[] = {
      {1, ""},
      {2, "HUGH: Day  2  out of 20."},
      {3, "Ann about to take his Knife exam!"},
      {4, ""},
      {5, "EXAMINER: Start!!"},
      {6, "Pass at intelligence"},
      {7, "Pass at physcial"},
      {8, ""},
      {9, "HUGH: I award you with Knife. Now pick another course."},
      {10, ""},
      {11, "HUGH: What course should Ann study?"},
      {20, "? "},
      {21, ""},
  };
  for (auto [row, text] : rows) EXPECT_TRUE(row_is(s, row, text));
  for (int row : {2, 3, 9, 11}) EXPECT_TRUE(colours_are(s, row, paint(s.row_text(row), '9')));
  for (int row : {5, 6, 7}) EXPECT_TRUE(colours_are(s, row, paint(s.row_text(row), '6')));
  expect_menu(s, 12, {knife});
  EXPECT_TRUE(colours_are(s, 20, "7"));
}

TEST(SchoolPlay, BobFailsBothTestsOfKnifeRightAfterAnnsChoice) {
  testing::GameRig rig;
  script_school(rig, 7);  // and Ann's choice on day 2
  EXPECT_THROW(play_school(rig), InputClosed);

  const Screen& s = rig.screen();
  EXPECT_EQ(rig.state().party[1].current_course, super_strength);
  const std::pair<int, std::string_view> rows[] = {
      {1, ""},
      {2, "HUGH: Day  2  out of 20."},
      {3, "Bob about to take his Knife exam!"},
      {4, ""},
      {5, "EXAMINER: Start!!"},
      {6, "Failed at intelligence!!"},
      {7, " 65  was required.  43  was his performance."},
      {8, ""},
      {9, "Failed at Physical! "},
      {10, "Peformance: 50 %"},
      {11, "Required : 60 %"},
      {12, ""},
      {13, ""},
      {14, "HUGH: What course should Bob study?"},
      {23, "? "},
      {24, ""},
  };
  for (auto [row, text] : rows) EXPECT_TRUE(row_is(s, row, text));
  for (int row : {2, 3, 14}) EXPECT_TRUE(colours_are(s, row, paint(s.row_text(row), '9')));
  for (int row = 5; row <= 11; ++row)
    EXPECT_TRUE(colours_are(s, row, paint(s.row_text(row), '6')));
  expect_menu(s, 15, {});
}

TEST(SchoolPlay, TheWholeTermEndsInTheGraduationList) {
  testing::GameRig rig;
  script_school(rig, term_replies.size());
  play_school(rig);

  EXPECT_EQ(rig.keys.keys_left(), 0u);
  EXPECT_EQ(rig.draws.draws_left(), 0u);  // exactly two draws for each of the thirty exams
  const Screen& s = rig.screen();
  std::string dashes_colours;
  for (int i = 0; i < screen_columns; ++i) dashes_colours += i % 2 == 0 ? '9' : '7';
  EXPECT_TRUE(row_is(s, 1, std::string(80, '-')));
  EXPECT_TRUE(colours_are(s, 1, dashes_colours));
  EXPECT_TRUE(row_is(s, 3, std::string(21, ' ') + "Wizard Hugh's School of Magic"));
  EXPECT_TRUE(
      colours_are(s, 3, std::string(21, '.') + paint("Wizard Hugh's School of Magic", '3')));
  EXPECT_TRUE(row_is(s, 5, std::string(80, '-')));
  EXPECT_TRUE(colours_are(s, 8, paint(s.row_text(8), '9')));
  EXPECT_TRUE(row_is(s, 10, ""));
  const std::pair<std::string_view, std::string_view> list[] = {
      {"Ann- ", "Magic Code,Super Strength,Invisible,Floating,Knife,Lock Pick,"},
      {"Bob- ", ""},
      {"Cy- ", "Magic Code,Super Strength,Knife,Wheel of Fire,Incantation,"},
      {"Dee- ", "Magic Code,Invisible,Floating,"},
      {"Ed- ", "Super Strength,Invisible,Floating,Knife,Lock Pick,"},
      {"Flo- ", "Magic Code,Invisible,Lock Pick,"},
  };
  for (int i = 0; i < party_size; ++i) {
    const auto [name, courses] = list[i];
    EXPECT_TRUE(row_is(s, 11 + i, std::string(name) + std::string(courses)));
    EXPECT_TRUE(colours_are(s, 11 + i, paint(name, 'c') + paint(courses, 'e')));
  }
  EXPECT_TRUE(row_is(s, 17, ""));
  EXPECT_EQ(rig.console.row(), 18);

  const GameState& state = rig.state();
  EXPECT_FLOAT_EQ(state.score, 10);  // 22 qualifications
  EXPECT_EQ(state.party[4].current_course, incantation);  // Dee never sits it
  EXPECT_EQ(state.party[4].days_on_course, 3);
  EXPECT_FALSE(state.party[4].training_over);
  for (int a : {1, 2, 3, 5, 6}) EXPECT_TRUE(state.party[a].training_over) << state.party[a].name;
}

}  // namespace
}  // namespace vorn
