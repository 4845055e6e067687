// One program run from the title picture to the closing credits, with the screens
// checked where the player is asked for his name, for another go, and to finish.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "testing/files.h"
#include "testing/screen_checks.h"
#include "testing/whole_game/whole_game.h"

namespace vorn {
namespace {

using testing::colours_are;
using testing::paint;
using testing::Question;
using testing::row_is;

struct Seen {
  Screen screen;
  int row = 0;
  int column = 0;
};

TEST(ProgramRun, FromTheTitleToTheClosingCredits) {
  const testing::ScratchFolder folder("program-run");
  const auto sensible = testing::sensible_player(3);
  const Console* console = nullptr;
  int name_prompts = 0;
  Seen second_name_prompt, another_go, finish;
  auto seen = [&] { return Seen{console->screen(), console->row(), console->column()}; };

  testing::AnsweredGame game(folder.high_score_file(), {.clock = 40000},
                            [&](const Question& q) -> std::string {
    if (q.prompt.rfind("Enter your name:", 0) == 0) {
      if (++name_prompts == 2) second_name_prompt = seen();
      return name_prompts == 1 ? "\r" : "   Al\r";
    }
    if (q.prompt.rfind("HUGH: Would you like", 0) == 0) return "y\r";
    if (q.prompt.rfind("MERLIN: Another go", 0) == 0) another_go = seen();
    if (q.prompt.rfind("Press ENTER to finish", 0) == 0) finish = seen();
    return sensible(q);
  });
  NullDisplay display;
  game.play(display, [&](const Console& shown) { console = &shown; });

  // An empty name is asked again on the next row, with nothing else written.
  EXPECT_EQ(name_prompts, 2);
  EXPECT_TRUE(row_is(second_name_prompt.screen, 8, "MERLIN: What is your name?"));
  EXPECT_TRUE(colours_are(second_name_prompt.screen, 8, paint("MERLIN: What is your name?", 'd')));
  EXPECT_TRUE(row_is(second_name_prompt.screen, 10, "Enter your name:"));
  EXPECT_TRUE(row_is(second_name_prompt.screen, 11, "Enter your name:"));
  EXPECT_EQ(second_name_prompt.row, 11);
  EXPECT_EQ(second_name_prompt.column, 17);

  // The replay question follows the high-score table in MERLIN's colour, after an empty row.
  ASSERT_GT(another_go.row, 1);
  const std::string question = "MERLIN: Another go Y/N:? ";
  EXPECT_TRUE(row_is(another_go.screen, another_go.row, question));
  EXPECT_TRUE(colours_are(another_go.screen, another_go.row, paint(question, 'd')));
  EXPECT_TRUE(row_is(another_go.screen, another_go.row - 1, ""));
  EXPECT_EQ(another_go.column, 26);
  // Below the table's Press Enter wait, which scrolled the table up past its heading.
  EXPECT_TRUE(row_is(another_go.screen, another_go.row - 2, "Press Enter"));
  EXPECT_TRUE(row_is(another_go.screen, 1, "Al  (2026)                      scored   33.5  points."));
  EXPECT_TRUE(colours_are(another_go.screen, 1,
                          paint("Al  (2026)", 'e') + testing::run('.', 22) +
                              paint("scored   33.5  points.", 'c')));
  bool player_listed = false;
  for (int row = 1; row <= 22; ++row)
    player_listed = player_listed || another_go.screen.row_text(row).rfind("Al  (2026)", 0) == 0;
  EXPECT_TRUE(player_listed) << testing::dump(another_go.screen);

  // The credits: a cleared screen, the last prompt on row 20 in grey.
  EXPECT_TRUE(row_is(finish.screen, 1, std::string(15, ' ') + "Dr Vorn v 1.08 - a magic tale"));
  EXPECT_TRUE(row_is(finish.screen, 3, "Thanks for playing Dr Vorn - I hope you enjoyed it."));
  EXPECT_TRUE(row_is(finish.screen, 20, "Press ENTER to finish"));
  EXPECT_TRUE(colours_are(finish.screen, 20, paint("Press ENTER to finish", '7')));
  EXPECT_EQ(finish.row, 20);
  EXPECT_EQ(finish.column, 22);
}

}  // namespace
}  // namespace vorn
