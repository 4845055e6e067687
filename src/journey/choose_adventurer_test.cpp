// Who tries an obstacle: the living and free are listed, the reply is rounded, the rest
// are refused without a word.
#include <gtest/gtest.h>

#include "testing/journey_testing.h"
#include "journey/obstacle_run.h"
#include "results/final_assessment.h"
#include "testing/rig.h"
#include "testing/screen_checks.h"

namespace vorn {
namespace {

using namespace testing;

struct ChooseAdventurer : JourneyTest {};

TEST_F(ChooseAdventurer, ListsTheLivingWithTheirNumbersBetweenBlanks) {
  state.party[bob].dead = true;
  state.trapped = ed;
  rig.keys.line("4");

  EXPECT_EQ(choose_adventurer(rig.game), dee);

  EXPECT_EQ(rows(screen, 1, 5),
            (Rows{" 1 . Ann", " 3 . Cy", " 4 . Dee", " 6 . Flo", "? 4"}));
  EXPECT_TRUE(colours_are(screen, 1, paint(" 1 . Ann", '8')));
}

struct ReplyCase {
  std::vector<std::string> replies;  // typed in turn; all but the last are refused
  int chosen;
};

TEST_F(ChooseAdventurer, RoundsRepliesHalfToEvenAndRefusesTheRestSilently) {
  const ReplyCase cases[] = {
      {{"2.5"}, bob},
      {{"3.5"}, dee},
      {{"1"}, ann},
      {{"6"}, flo},
      {{"0.6", "6.4", "0", "7", "-1", "abc", "", "1.4"}, ann},
      {{"5", "4.5"}, dee},     // Ed is dead, and 4.5 goes to 4
      {{"3", "2.6", "2"}, bob},  // Cy is trapped, and 2.6 rounds to him
      // In single precision these are 6 and 1; 6.000001 and 0.9999999 stay out of range.
      {{"6.000001", "6.00000001"}, flo},
      {{"0.9999999", "0.99999999"}, ann},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.replies.front());
    GameRig fresh;
    fresh.state().party[ed].dead = true;
    fresh.state().trapped = cy;
    fresh.console.clear_screen();
    for (const std::string& reply : c.replies) fresh.keys.line(reply);

    EXPECT_EQ(choose_adventurer(fresh.game), c.chosen);

    EXPECT_EQ(fresh.keys.keys_left(), 0u);
    // The list once, then one prompt row per reply and nothing else.
    std::vector<std::string> expected = {" 1 . Ann", " 2 . Bob", " 4 . Dee", " 6 . Flo"};
    for (const std::string& reply : c.replies) expected.push_back(trimmed("? " + reply));
    expected.emplace_back();
    EXPECT_EQ(rows(fresh.screen(), 1, static_cast<int>(expected.size())), expected);
  }
}

TEST_F(ChooseAdventurer, WithNobodyToListTakesTheFailureEnding) {
  for (int a = 1; a <= party_size; ++a) state.party[a].dead = a != cy;
  state.trapped = cy;  // the only one alive is held

  EXPECT_THROW(choose_adventurer(rig.game), FailureEnding);

  EXPECT_EQ(rows(screen, 1, 3),
            rows_of({"", "MERLIN: Oh dear.It seems to me as if you failed.That is not good news "
                         "for anyone!"}));
  EXPECT_EQ(rig.keys.keys_taken(), 0u);
}

}  // namespace
}  // namespace vorn
