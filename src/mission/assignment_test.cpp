// The five task prompts: range tested as typed, rounded half to even, one task each.
#include "mission/assignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "testing/phase_test.h"
#include "testing/screen_checks.h"

namespace vorn {
namespace {

using namespace testing;

// write_number puts a space on both sides of the digit, and the list adds ". " after it, hence the
// gap before the full stop.
const std::string_view party_list[] = {" 1 . Ann", " 2 . Bob", " 3 . Cy",
                                       " 4 . Dee", " 5 . Ed", " 6 . Flo"};

struct Assignment : PhaseTest {  // assigning draws nothing
  void assign(const std::vector<std::string>& replies) {
    for (const std::string& reply : replies) rig.keys.line(reply);
    assign_tasks(rig.game);
    // Every scripted reply must have been read. A prompt that accepted a reply it should refuse
    // would leave some of them over.
    EXPECT_EQ(rig.keys.keys_left(), 0u);
  }

  // In the order of the prompts with the defender last, so the five replies can be compared
  // directly. A last value of 0 means that nobody defends the corridor.
  std::vector<int> tasks() const {
    return {state.princess_rescuer, state.bomb_planter_1, state.bomb_planter_2, state.fighter_1,
            state.fighter_2, state.corridor_defender};
  }

  // Six names and a blank row, so a list that starts at row 1 puts the next prompt on row 8.
  void expect_party_list_from(int row) {
    EXPECT_TRUE(rows_are(screen, row, party_list));
    EXPECT_TRUE(row_is(screen, row + party_size, ""));
  }
};

TEST_F(Assignment, ListsThePartyAndAsksFiveQuestionsWithoutQuestionMarks) {
  state.party[3].dead = true;  // the dead are listed like the living
  assign({"1", "2", "3", "4", "5"});
  expect_party_list_from(1);
  EXPECT_TRUE(testing::colours_are(screen, 1, testing::paint(party_list[0], '7')));
  EXPECT_TRUE(row_is(screen, 8, "Which adventurer to get the princess :1"));
  EXPECT_TRUE(row_is(screen, 9, "First adventurer to plant the bomb:2"));
  EXPECT_TRUE(row_is(screen, 10, "Second adventurer to plant the bomb:3"));
  EXPECT_TRUE(row_is(screen, 11, "First adventurer to fight Dr.Vorn:4"));
  EXPECT_TRUE(row_is(screen, 12, "Second adventurer to fight Dr.Vorn:5"));
  EXPECT_TRUE(row_is(screen, 13, ""));
  EXPECT_EQ(tasks(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  for (int a = 1; a <= 5; ++a) EXPECT_TRUE(state.party[a].assigned) << a;
  EXPECT_FALSE(state.party[6].assigned);
}

// The range is tested before rounding: 0.9 would round to 1, and 6.2 and 6.5 to 6, yet all three
// are refused. Text that is no number and an empty reply are refused as well.
TEST_F(Assignment, RepliesOutOfRangeAsTypedAreRefusedAtEveryPrompt) {
  for (const char* bad : {"0", "7", "-1", "6.2", "0.9", "6.5", "abc", ""}) {
    for (int prompt = 0; prompt < 5; ++prompt) {
      SCOPED_TRACE(::testing::Message() << "reply '" << bad << "' at prompt " << prompt + 1);
      // The same party serves all forty runs. With the marks of the run before, the replies would
      // be refused as already taken.
      for (int a = 1; a <= party_size; ++a) state.party[a].assigned = false;
      std::vector<std::string> replies = {"6", "5", "4", "3", "2"};
      // The bad reply goes in just before the good one for that prompt. For prompt index 2 the
      // script is 6, 5, bad, 4, 3, 2, and the result must be the same as without it.
      replies.insert(replies.begin() + prompt, bad);
      assign(replies);
      EXPECT_EQ(tasks(), (std::vector<int>{6, 5, 4, 3, 2, 1}));
    }
  }
}

// The first list takes rows 2 to 7 and a blank row 8, the refused prompt is on row 9, and the
// second list starts on row 10.
TEST_F(Assignment, ARefusedFirstReplyListsThePartyAgainBelow) {
  rig.console.write_line("the screen is not cleared");
  assign({"9", "1", "2", "3", "4", "5"});
  EXPECT_TRUE(row_is(screen, 1, "the screen is not cleared"));
  expect_party_list_from(2);
  EXPECT_TRUE(row_is(screen, 9, "Which adventurer to get the princess :9"));
  expect_party_list_from(10);
  EXPECT_TRUE(row_is(screen, 17, "Which adventurer to get the princess :1"));
  EXPECT_TRUE(row_is(screen, 18, "First adventurer to plant the bomb:2"));
}

// The replies fall to the prompts as 1, then 1 7 2, then 2 3, then 4, then 1 5. Only the first
// prompt lists the party again, so these later refusals just repeat the question and rows 8 to 16
// follow without a gap.
TEST_F(Assignment, ANameAlreadyGivenIsRefusedAtThatPromptOnly) {
  assign({"1", "1", "7", "2", "2", "3", "4", "1", "5"});
  EXPECT_TRUE(row_is(screen, 8, "Which adventurer to get the princess :1"));
  EXPECT_TRUE(row_is(screen, 9, "First adventurer to plant the bomb:1"));
  EXPECT_TRUE(row_is(screen, 10, "First adventurer to plant the bomb:7"));
  EXPECT_TRUE(row_is(screen, 11, "First adventurer to plant the bomb:2"));
  EXPECT_TRUE(row_is(screen, 12, "Second adventurer to plant the bomb:2"));
  EXPECT_TRUE(row_is(screen, 13, "Second adventurer to plant the bomb:3"));
  EXPECT_TRUE(row_is(screen, 14, "First adventurer to fight Dr.Vorn:4"));
  EXPECT_TRUE(row_is(screen, 15, "Second adventurer to fight Dr.Vorn:1"));
  EXPECT_TRUE(row_is(screen, 16, "Second adventurer to fight Dr.Vorn:5"));
  EXPECT_EQ(tasks(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(Assignment, AcceptedRepliesRoundHalfToEvenAndTheRoundedNumberIsTested) {
  // 2.5 names 2, 5.5 names 6, then 2.4 and 1.5 name 2 and 5.8 names 6, all taken;
  // 3,4 reads 3, 4.4 names 4, and 1 is left over.
  assign({"2.5", "5.5", "2.4", "1.5", "5.8", "3,4", "4.4", "5"});
  EXPECT_EQ(tasks(), (std::vector<int>{2, 6, 3, 4, 5, 1}));
}

TEST_F(Assignment, RepliesAreHeldInSinglePrecisionBeforeTheRangeTest) {
  // 0.99999999 and 6.00000001 are 1 and 6 in single precision; 0.9999999 and 6.000001 are
  // not, and are refused.
  assign({"0.99999999", "6.00000001", "0.9999999", "6.000001", "2", "3", "4"});
  EXPECT_EQ(tasks(), (std::vector<int>{1, 6, 2, 3, 4, 5}));
}

struct DefenderCase {
  std::vector<std::string> replies;
  std::vector<int> dead;
  int defender;
};

// With 2, 4, 6, 1 and 5 given tasks, 3 is left over and defends, or nobody does if 3 is dead.
TEST_F(Assignment, TheDefenderIsTheOneLeftOverWhenAlive) {
  const DefenderCase cases[] = {
      {{"1", "2", "3", "4", "5"}, {}, 6},
      {{"1", "2", "3", "4", "5"}, {6}, 0},
      {{"6", "5", "4", "3", "2"}, {}, 1},
      {{"6", "5", "4", "3", "2"}, {2, 3, 4, 5, 6}, 1},  // the dead can be given any task
      {{"2", "4", "6", "1", "5"}, {1, 2, 4, 5, 6}, 3},
      {{"2", "4", "6", "1", "5"}, {3}, 0},
      {{"1", "2", "3", "4", "5"}, {1, 2, 3, 4, 5, 6}, 0},  // nobody alive at all
  };
  for (const DefenderCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "expected defender " << c.defender);
    // Keeps the name and puts every other field back to its default, which clears the tasks and
    // deaths of the case before.
    for (int a = 1; a <= party_size; ++a) state.party[a] = {.name = state.party[a].name};
    for (int a : c.dead) state.party[a].dead = true;
    assign(c.replies);
    EXPECT_EQ(state.corridor_defender, c.defender);
    // Giving out tasks must neither kill nor revive anyone.
    for (int a = 1; a <= party_size; ++a)
      EXPECT_EQ(state.party[a].dead, std::ranges::count(c.dead, a) == 1) << a;
  }
}

}  // namespace
}  // namespace vorn
