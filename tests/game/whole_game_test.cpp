// Whole games through play_games: from the title picture to the closing credits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "testing/files.h"
#include "testing/screen_checks.h"
#include "testing/whole_game/whole_game.h"

namespace vorn {
namespace {

using testing::row_is;

// Holds copies of what a finished run leaves behind, since the game object is gone once play()
// returns.
struct Played {
  std::string file;
  Screen last_screen;
  std::size_t keys = 0;
};

// Plays whole games with a sensible player whose choices come from `player_seed`.
Played play(double start_clock, double player_seed, int replays,
            const testing::ScratchFolder& folder) {
  // The table lives in the caller's folder, so the counts the tests expect hold only for a folder
  // in which no game has been played before.
  testing::AnsweredGame game(folder.high_score_file(), {.clock = start_clock},
                             testing::sensible_player(player_seed, replays));
  game.play();
  // A missing file becomes empty text, which lines_of() splits into no lines, so the callers'
  // check for 41 lines reports it.
  return {testing::read_whole_file(folder.high_score_file()).value_or(""),
          game.console().screen(), game.keys.keys_taken()};
}

// The score of the first entry whose name is the player's, from the file's lines.
std::vector<std::string> lines_of(const std::string& file) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The search resumes two characters on, past the CR and LF: "a\r\nb\r\n" gives a and b and
  // leaves start at 6, the size of the text.
  for (std::size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(file.substr(start, end - start));
  EXPECT_EQ(start, file.size()) << "the file ends with a line end";
  return lines;
}

TEST(WholeGame, SensiblePlayersFinishAndAreRecorded) {
  for (int seed = 1; seed <= 20; ++seed) {
    const testing::ScratchFolder folder("game");
    const Played played = play(36000 + seed * 97.25, seed, 0, folder);
    const auto lines = lines_of(played.file);
    // This has to stop the test before the loop below, which reads as far as lines[40].
    ASSERT_EQ(lines.size(), 41u) << "seed " << seed;
    EXPECT_EQ(lines[0], " 1 ");
    bool found = false;
    for (int k = 1; k <= 20; ++k) {
      // The count stands in lines[0], so entry k has its name in lines[2k - 1] and its score in
      // lines[2k].
      if (lines[2 * k - 1] != "Tester  (2026)") continue;
      found = true;
      const double score = std::stod(lines[2 * k]);
      EXPECT_GE(score, 0) << "seed " << seed;
      EXPECT_LE(score, 72) << "seed " << seed;
      // Doubling turns halves into whole numbers: 33.5 becomes 67 and leaves 0, while 33.25
      // becomes 66.5 and leaves 0.5.
      EXPECT_EQ(std::fmod(score * 2, 1.0), 0.0) << "seed " << seed;
    }
    EXPECT_TRUE(found) << "seed " << seed;
    EXPECT_TRUE(row_is(played.last_screen, 3, "Thanks for playing Dr Vorn - I hope you enjoyed it."))
        << "seed " << seed;
  }
}

TEST(WholeGame, AYesToAnotherGoPlaysAFreshGame) {
  const testing::ScratchFolder folder("game");
  // Two replays after the first game make three games, hence the count of 3 and the three entries
  // below.
  const Played played = play(50000, 7, 2, folder);
  const auto lines = lines_of(played.file);
  ASSERT_EQ(lines.size(), 41u);
  EXPECT_EQ(lines[0], " 3 ");
  int entries = 0;
  for (int k = 1; k <= 20; ++k) entries += lines[2 * k - 1] == "Tester  (2026)";
  EXPECT_EQ(entries, 3);
}

}  // namespace
}  // namespace vorn
