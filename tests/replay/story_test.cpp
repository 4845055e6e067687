// Reading back from the screens what a recorded game showed and how its games ended.
#include <gtest/gtest.h>

#include "console/utf8.h"
#include "replay/story.h"

namespace vorn::replay {
namespace {

Moment moment(const std::vector<std::string>& rows, int cursor_row) {
  Moment m;
  m.row = cursor_row;
  for (int r = 0; r < screen_rows; ++r) {
    std::u32string text = decode_utf8(r < static_cast<int>(rows.size()) ? rows[r] : "");
    text.resize(screen_columns, U' ');
    m.screen.text[r] = text;
    m.screen.colours[r] = std::string(screen_columns, '8');
  }
  return m;
}

TEST(RecordedGameStory, TellsEachRowOnceWithTheReplies) {
  const std::string long_line(80, 'x');
  const std::vector<Moment> moments{
      moment({"Text", "", "There is a guard.", " 1 . Ann", "? "}, 5),
      // The reply, two more rows, and a new prompt: the rows moved up by one.
      moment({"", "There is a guard.", " 1 . Ann", "? 1", "Ann is not able.", long_line,
              "wrapped", "", "? "},
             9),
      // A cleared screen that starts with a blank row like the one above the old prompt.
      moment({"", "Press Enter"}, 2),
  };
  const std::vector<std::string> expected{
      "Text", "", "There is a guard.", " 1 . Ann", "? 1", "Ann is not able.",
      long_line + "wrapped", "", "?", "", "Press Enter"};
  EXPECT_EQ(story_of(moments), expected);
}

// A game's rows from the introduction to the replay question, around `middle`.
std::vector<std::string> game(const std::vector<std::string>& middle, bool table = true) {
  std::vector<std::string> rows{"Enter a name:Ann", "Enter a name:Bob", "Enter a name:Cy",
                                "Enter a name:Dee", "Enter a name:Ed",  "Enter a name:Flo"};
  rows.insert(rows.end(), middle.begin(), middle.end());
  if (table) rows.push_back("High Scores");
  rows.push_back("MERLIN: Another go Y/N:? y");
  return rows;
}

TEST(RecordedGameStory, TellsHowEachGameEnded) {
  const std::string failure =
      "MERLIN: Oh dear.It seems to me as if you failed.That is not good news for anyone!";
  const std::string approach =
      "SQUIRE: You are approaching Dr.Vorn's Castle. The mission is in three stages.";
  const std::string escape = "MERLIN: Great,guys! Now escape-quickly!!";
  const std::string mission =
      "SQUIRE: Your second objective is to destroy Dr.Vorn! Now you must venture deep into his "
      "castle!";
  const std::string failed = "Sorry, you've failed this obstacle! Ouch.";
  const std::vector<std::string> all_dead{"Ann is dead!", "Bob is dead!", "Cy is dead!",
                                          "Dee is dead!",
                                          "DR VORN: You didn't finish me,Ed and Flo so I'LL "
                                          "finish YOU!!!!"};
  const auto with = [](std::vector<std::string> rows, const std::vector<std::string>& more) {
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
  };
  struct Case {
    std::vector<std::string> middle;
    std::string ending;
  };
  const Case cases[] = {
      {{"MERLIN: Well done!!!!!"}, "success"},
      {{approach, "? 1", failed, "? 2", failed, "? 3", failed, "? 1", failed, "? 2", failed,
        "Ann is dead!", failure},
       "failure: fifth failed obstacle (approach run), 5 left alive"},
      // Four failures in the approach run do not count in the escape run.
      {{approach, "? 1", failed, "? 1", failed, "? 1", failed, "? 1", failed, escape, "? 1",
        failed, "? 1", failed, "? 1", failed, "? 1", failed, "? 1", "Ann is not able.", failed,
        failure},
       "failure: fifth failed obstacle (escape run), 6 left alive"},
      {with({escape, "? 1", "Ann is not able.", failed}, with(all_dead, {"", failure})),
       "failure: nobody alive at a party check (escape run)"},
      {with({mission, "Now to plant that bomb!!!"}, with(all_dead, {"", failure})),
       "failure: nobody alive at a party check (mission)"},
      {with({escape, "? 1", "Gas!"}, with(all_dead, {"Try someone else.", "", "Gas room", "",
                                                       failure})),
       "failure: nobody left to choose (escape run)"},
      // Somebody is still alive and fewer than five obstacles failed: no known cause.
      {{escape, "? 1", failed, failure}, "failure: unexplained (escape run), 1 failed obstacles"},
  };
  for (const Case& c : cases) EXPECT_EQ(endings_of(game(c.middle)), std::vector{c.ending});

  const auto three = with(with(game({"MERLIN: Well done!!!!!"}),
                               game(with(all_dead, {failure}), false)),
                          game({"nothing"}));
  EXPECT_EQ(endings_of(three),
            (std::vector<std::string>{
                "success",
                "failure: nobody alive at a party check (before the journey), without the "
                "high-score table",
                "no ending"}));
}

}  // namespace
}  // namespace vorn::replay
