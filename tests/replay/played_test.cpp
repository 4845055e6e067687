// Playing a script: its own draws come first, and its keys must fit the game exactly.
#include <gtest/gtest.h>

#include "console/key.h"
#include "replay/played.h"
#include "testing/files.h"

namespace vorn::replay {
namespace {

const std::filesystem::path games = VORN_REPLAY_GAMES;

TEST(RecordedGamePlay, TakesTheScriptsDrawsBeforeTheSeededOnes) {
  GameScript script;
  script.draws = {0.25, 0.75, 0.75, 0.25};  // the first dash rule: grey, light, light, grey
  const Played played = play_script(script, games);
  EXPECT_EQ(played.trouble,
            "the script's keys ran out while the game waited for line \"Press Enter\"");
  ASSERT_EQ(played.transcript.moments.size(), 1u);
  EXPECT_EQ(played.transcript.moments[0].screen.colours[0].substr(0, 4), "8778");
  EXPECT_EQ(played.transcript.high_scores, std::nullopt) << "no game got as far as the table";
}

TEST(RecordedGamePlay, SaysWhenKeysAreLeftOver) {
  const std::optional<std::string> text = testing::read_whole_file(games / "full_table.script");
  ASSERT_TRUE(text.has_value());
  GameScript script = parse_script(*text);
  script.answers.push_back({key::enter});
  const Played played = play_script(script, games);
  EXPECT_EQ(played.trouble, "the game ended with 1 of the script's answers left over");
  EXPECT_EQ(played.answers_used, script.answers.size() - 1);
}

}  // namespace
}  // namespace vorn::replay
