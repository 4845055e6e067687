// The route: the briefing, the choice, three parts that pass or meet the hazard, and the
// rating that is scored.
#include "journey/route.h"

#include <gtest/gtest.h>

#include "console/key.h"
#include "testing/journey_testing.h"
#include "testing/rig.h"
#include "testing/screen_checks.h"

namespace vorn {
namespace {

using namespace testing;

// Adds nothing to the shared fixture but the suite's name. The Route in route.cpp sits in an
// unnamed namespace of its own, so the two types do not clash.
struct Route : JourneyTest {};

// With no key scripted, the first Space wait throws InputClosed and leaves the reminder on the
// screen. The reminder is longer than the 80 columns and fills two rows, so the prompt lands on
// row 4; the colour is checked for its first 80 characters.
TEST_F(Route, MerlinsReminderWaitsForSpace) {
  EXPECT_THROW(take_journey(rig.game), InputClosed);

  const std::string reminder =
      "MERLIN: Here we go - remember who has which spells - Hugh won't tell us again and this "
      "information is fairly vital!";
  EXPECT_EQ(rows(screen, 1, 4), rows_of({reminder, "", "Press [SPACE]"}));
  EXPECT_TRUE(colours_are(screen, 1, paint(reminder.substr(0, 80), 'd')));
  EXPECT_TRUE(colours_are(screen, 4, paint("Press [SPACE]", '7')));
}

// Each refused reply, including the word and the empty line, must bring the question back on a new
// row. No draws are scripted, so the journey stops at the draw that decides the first part. That
// is why the last expected row breaks off after "part of the".
TEST_F(Route, TheRouteListAndAQuestionThatTakesOnlyOneTwoOrThree) {
  rig.keys.press(key::space);
  for (const char* refused : {"0", "4", "2.5", "abc", ""}) rig.keys.line(refused);
  rig.keys.line("2");

  EXPECT_THROW(take_journey(rig.game), std::logic_error);  // the first part's draw

  const std::vector<std::string> expected = rows_of(after_route_briefing({
      "Which route (1-3):0",
      "Which route (1-3):4",
      "Which route (1-3):2.5",
      "Which route (1-3):abc",
      "Which route (1-3):",
      "Which route (1-3):2",
      "",
      "Your band set off....",
      "In the 1st part of the",
  }));
  EXPECT_EQ(rows(screen, 1, static_cast<int>(expected.size())), expected) << dump(screen);
  EXPECT_TRUE(colours_are(screen, 1, paint(screen.row_text(1), 'e')));
  EXPECT_TRUE(colours_are(screen, 2, paint(screen.row_text(2), 'd')));
  EXPECT_TRUE(colours_are(screen, 5, paint(screen.row_text(5), '8')));
  EXPECT_EQ(state.route, 2);
}

// Just below 3 neighbouring floats are about 0.00000024 apart, so 2.99999999 rounds to 3 while
// 2.999999 is still about four steps away. All three replies must be read, which shows that the
// first two were refused.
TEST_F(Route, TheRouteReplyIsHeldInSinglePrecisionBeforeItIsTested) {
  rig.keys.press(key::space);
  // 1.000001 and 2.999999 stay off a whole number in single precision; 2.99999999 is 3.
  for (const char* typed : {"1.000001", "2.999999", "2.99999999"}) rig.keys.line(typed);
  EXPECT_THROW(take_journey(rig.game), std::logic_error);  // the first part's draw
  EXPECT_EQ(rig.keys.keys_left(), 0u);
  EXPECT_EQ(state.route, 3);
}

// One whole journey. Members with an empty initializer may be left out of a case; stamina_before
// changes the starting value of 2, and stamina gives what is left at the end. The points are the
// score gained, twice the capped rating.
struct RouteCase {
  std::string name;
  int route;
  std::vector<std::pair<int, std::vector<int>>> courses;  // adventurer and what he holds
  std::vector<std::pair<int, int>> stamina_before{};
  std::vector<double> draws;             // per part: k, then the hazard's own draws
  std::vector<std::string> parts;        // from the 1st part to the last consequence
  std::string word;
  float points;
  std::vector<std::pair<int, int>> stamina{};  // adventurer and stamina after; the rest keep 2
};

// The draws sit on either side of each limit. Two strengths and a knife make 27 in the gorge, one
// holder of each maze course makes 8 + 6 + 3 = 17, and the marsh case makes 7 + 7 + 6 = 20; each
// passes on its sum and fails one above it. Holders of another route's courses add 0, so a draw of
// 1 fails. Where Cy has died, a draw that names him again is followed by one for a living victim.
const RouteCase route_cases[] = {
    {.name = "gorge, 27 weighted holders",
     .route = 1,
     .courses = {{ann, {super_strength, knife}}, {bob, {super_strength}}},
     .draws = {pick(27, 100), pick(28, 100), pick(1, 2), pick(cy, 6), pick(100, 100), pick(2, 2),
               pick(dee, 6)},
     .parts = {"In the 1st part of the gorge they pass without incident.",
               "In the 2nd part of the gorge they are attacked!!", "Cy injured!",
               "In the 3rd part of the gorge they hit a booby trap!", "Dee injured!"},
     .word = "reasonable",
     .points = 2,
     .stamina = {{cy, 0}, {dee, 0}}},
    {.name = "gorge without holders, a death and no second hurt for the dead",
     .route = 1,
     .courses = {{ann, {magic_code, lock_pick, floating}}},
     .stamina_before = {{cy, 1}},
     .draws = {pick(1, 100), pick(1, 2), pick(cy, 6), pick(1, 100), pick(2, 2), pick(cy, 6),
               pick(ed, 6), pick(50, 100), pick(1, 2), pick(flo, 6)},
     .parts = {"In the 1st part of the gorge they are attacked!!", "Cy injured!", "Cy is dead!",
               "In the 2nd part of the gorge they hit a booby trap!", "Ed injured!",
               "In the 3rd part of the gorge they are attacked!!", "Flo injured!"},
     .word = "shocking",
     .points = 0,
     .stamina = {{cy, -1}, {ed, 0}, {flo, 0}}},
    {.name = "gorge, a dead holder still counts",
     .route = 1,
     .courses = {{ann, {super_strength}}},
     .stamina_before = {{ann, 1}},
     .draws = {pick(10, 100), pick(2, 2), pick(ann, 6), pick(9, 100), pick(9, 100)},
     .parts = {"In the 1st part of the gorge they hit a booby trap!", "Ann injured!",
               "Ann is dead!", "In the 2nd part of the gorge they pass without incident.",
               "In the 3rd part of the gorge they pass without incident."},
     .word = "good",
     .points = 4,
     .stamina = {{ann, -1}}},
    {.name = "maze, never a pass on 99 or 100",
     .route = 2,
     .courses = {{ann, {magic_code, lock_pick, incantation}},
                 {bob, {magic_code, lock_pick, incantation}},
                 {cy, {magic_code, lock_pick, incantation}},
                 {dee, {magic_code, lock_pick, incantation}},
                 {ed, {magic_code, lock_pick, incantation}},
                 {flo, {magic_code, lock_pick, incantation}}},
     .draws = {pick(98, 100), pick(99, 100), pick(100, 100)},
     .parts = {"In the 1st part of the maze they quickly find the right way.",
               "In the 2nd part of the maze they get hopelessly lost!!",
               "In the 3rd part of the maze they get hopelessly lost!!"},
     .word = "reasonable",
     .points = 2},
    {.name = "maze, three passes score as two",
     .route = 2,
     .courses = {{ann, {magic_code}}, {bob, {lock_pick}}, {cy, {incantation}}},
     .draws = {pick(1, 100), pick(17, 100), pick(10, 100)},
     .parts = {"In the 1st part of the maze they quickly find the right way.",
               "In the 2nd part of the maze they quickly find the right way.",
               "In the 3rd part of the maze they quickly find the right way."},
     .word = "good",
     .points = 4},
    {.name = "maze, one over the weighted holders is lost",
     .route = 2,
     .courses = {{ann, {magic_code}}, {bob, {lock_pick}}, {cy, {incantation}}},
     .draws = {pick(18, 100), pick(17, 100), pick(18, 100)},
     .parts = {"In the 1st part of the maze they get hopelessly lost!!",
               "In the 2nd part of the maze they quickly find the right way.",
               "In the 3rd part of the maze they get hopelessly lost!!"},
     .word = "reasonable",
     .points = 2},
    {.name = "marsh, a footing lost, the bog, and its victim not drawn again",
     .route = 3,
     .courses = {{ann, {super_strength, knife, invisible}}},
     .draws = {pick(1, 100), pick(5, 12), pick(bob, 6), pick(100, 100), pick(1, 12), pick(cy, 6),
               pick(50, 100), pick(12, 12), pick(cy, 6), pick(dee, 6)},
     .parts = {"In the 1st part of the marsh Bob loses their footing!", "Bob injured!",
               "In the 2nd part of themarsh Cy falls into a bottomless bog!", "Cy is dead!",
               "In the 3rd part of the marsh Dee loses their footing!", "Dee injured!"},
     .word = "shocking",
     .points = 0,
     .stamina = {{bob, 1}, {cy, -3}, {dee, 1}}},
    {.name = "marsh, 20 weighted holders",
     .route = 3,
     .courses = {{ann, {wheel_of_fire, floating}}, {bob, {magic_code}}},
     .draws = {pick(20, 100), pick(21, 100), pick(2, 12), pick(ann, 6), pick(1, 100)},
     .parts = {"In the 1st part of the marsh no-one sinks in - phew.",
               "In the 2nd part of the marsh Ann loses their footing!", "Ann injured!",
               "In the 3rd part of the marsh no-one sinks in - phew."},
     .word = "good",
     .points = 4,
     .stamina = {{ann, 1}}},
};

// Plays each case on a fresh rig, so ratings, injuries and leftover draws cannot pass from one
// case to the next.
TEST(RouteParts, EachRoutesPassesAndIncidentsAndTheRatingScored) {
  for (const RouteCase& c : route_cases) {
    SCOPED_TRACE(c.name);
    GameRig rig;
    GameState& state = rig.state();
    for (const auto& [adventurer, courses] : c.courses)
      for (int course : courses) state.qualifications[course][adventurer] = 1;
    for (const auto& [adventurer, stamina] : c.stamina_before)
      state.party[adventurer].stamina = stamina;
    // Starting from 10 shows that the journey adds its points to the score and does not overwrite
    // it.
    state.score = 10;
    for (double draw : c.draws) rig.draws.add(draw);
    rig.draws.set_then(std::nullopt);
    // The first Space answers Merlin's reminder and the last one the wait after the rating.
    rig.keys.press(key::space).line(std::to_string(c.route)).press(key::space);
    const double start = rig.clock.elapsed_total();

    take_journey(rig.game);

    // The expected rows are compared from the bottom of the console upwards, so the briefing above
    // them does not matter here.
    std::vector<std::string> expected = {"Your band set off...."};
    expected.insert(expected.end(), c.parts.begin(), c.parts.end());
    expected.insert(expected.end(),
                    {"", "MERLIN: A " + c.word + " performance.", "", "Press [SPACE]"});
    EXPECT_EQ(last_rows(rig.console, static_cast<int>(expected.size())), expected)
        << dump(rig.screen());
    EXPECT_FLOAT_EQ(state.score, 10 + c.points);
    // Half the points is the rating after its cap: three passes give 4 points and leave 2 here,
    // not 3.
    EXPECT_EQ(state.route_rating, static_cast<int>(c.points / 2));
    for (int a = 1; a <= party_size; ++a) {
      // The later loop wins: 2 by default, then the starting value of the case, then its final
      // value. Cy, who starts with 1 and takes a double injury, is expected at -1.
      int stamina = 2;
      for (const auto& [who, left] : c.stamina_before)
        if (who == a) stamina = left;
      for (const auto& [who, left] : c.stamina)
        if (who == a) stamina = left;
      EXPECT_EQ(state.party[a].stamina, stamina) << state.party[a].name;
      // Stamina 0 still counts as alive; only a value below zero is dead.
      EXPECT_EQ(state.party[a].dead, stamina < 0) << state.party[a].name;
    }
    EXPECT_EQ(rig.draws.draws_left(), 0u);
    EXPECT_EQ(rig.keys.keys_left(), 0u);
    // The pause after setting off and one after each part.
    EXPECT_DOUBLE_EQ(rig.clock.elapsed_total() - start, 8);
  }
}

// The stale 5 must be replaced by the 3 real holders and not raised to 8. Knife and strength do
// not help in the maze, yet they are counted, since the count covers all courses and not just
// those of the chosen route.
TEST_F(Route, HoldersAreCountedAfreshOnceAsThePartySetsOff) {
  state.course_count = course_total;
  state.catalogue[knife].holders = 5;  // whatever was there before
  rig.grant(ann, {knife, super_strength});
  rig.grant(bob, {knife});
  rig.grant(flo, {knife});
  rig.keys.press(key::space).line("2").press(key::space);
  // A draw of 99 is above the cap of 98, so all three parts fail whatever the holders, and the
  // maze harms nobody and needs no further draws. The rating stays 0, which gives the word
  // "shocking".
  rig.draws.add_pick(99, 100).add_pick(99, 100).add_pick(99, 100);

  take_journey(rig.game);

  EXPECT_EQ(state.catalogue[knife].holders, 3);
  EXPECT_EQ(state.catalogue[super_strength].holders, 1);
  EXPECT_EQ(state.catalogue[magic_code].holders, 0);
  // Merlin's line is three rows above the cursor: a blank row and the Space prompt come between
  // them.
  EXPECT_TRUE(colours_are(screen, rig.console.row() - 3,
                          paint("MERLIN: A shocking performance.", 'd')));
}

}  // namespace
}  // namespace vorn
