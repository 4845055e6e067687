// Whole games through play_games: from the title picture to the closing credits.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/console.h"
#include "game/driver/play_games.h"
#include "testing/answering_keyboard.h"
#include "testing/screen_checks.h"
#include "testing/virtual_clock.h"

namespace vorn {
namespace {

using testing::AnsweringKeyboard;
using testing::row_is;

// A folder of its own for the high-score file, removed afterwards.
struct TempFolder {
  TempFolder() {
    // The test's name is part of the path, so the two tests here use different folders even under
    // one seed.
    path = std::filesystem::temp_directory_path() /
           ("vorn-game-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by a run that was cut short goes first, since the tests count on a high-score
    // file that starts from nothing.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

struct Played {
  std::string file;
  Screen last_screen;
  std::size_t keys = 0;
};

// Plays whole games with a sensible player whose choices come from `player_seed`.
Played play(double start_clock, double player_seed, int replays, const TempFolder& folder) {
  testing::VirtualClock clock(start_clock);
  SeededRandom choices;
  choices.seed(player_seed);
  // choices drives the player and random the game. The console takes the keyboard in its
  // constructor, so the keyboard is built first and is given the console by attach, before
  // play_games asks anything.
  AnsweringKeyboard keys(clock, testing::sensible_player(choices, replays));
  SeededRandom random;
  NullDisplay display;
  Console console(keys, clock, random, display);
  keys.attach(console);
  play_games(console, random, folder.path / "RORUDO.HST");
  return {read_file(folder.path / "RORUDO.HST"), console.screen(), keys.keys_taken()};
}

// The score of the first entry whose name is the player's, from the file's lines.
std::vector<std::string> lines_of(const std::string& file) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each step jumps past one CRLF, so "a\r\nb\r\n" gives "a" and "b" with start at 3, then 6, the
  // size. Text after the last CRLF is no line and leaves start short of the size.
  for (std::size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(file.substr(start, end - start));
  EXPECT_EQ(start, file.size()) << "the file ends with a line end";
  return lines;
}

TEST(WholeGame, SensiblePlayersFinishAndAreRecorded) {
  for (int seed = 1; seed <= 20; ++seed) {
    TempFolder folder;
    const Played played = play(36000 + seed * 97.25, seed, 0, folder);
    const auto lines = lines_of(played.file);
    // One count line and two lines for each of 20 entries. It is an ASSERT because the loop below
    // reads up to lines[40].
    ASSERT_EQ(lines.size(), 41u) << "seed " << seed;
    EXPECT_EQ(lines[0], " 1 ");
    bool found = false;
    for (int k = 1; k <= 20; ++k) {
      if (lines[2 * k - 1] != "Tester  (2026)") continue;
      found = true;
      const double score = std::stod(lines[2 * k]);
      EXPECT_GE(score, 0) << "seed " << seed;
      EXPECT_LE(score, 72) << "seed " << seed;
      // A whole or half score doubles to a whole number: 33.5 gives 67 and remainder 0, while
      // 33.25 gives 66.5 and remainder 0.5.
      EXPECT_EQ(std::fmod(score * 2, 1.0), 0.0) << "seed " << seed;
    }
    EXPECT_TRUE(found) << "seed " << seed;
    EXPECT_TRUE(row_is(played.last_screen, 3, "Thanks for playing Dr Vorn - I hope you enjoyed it."))
        << "seed " << seed;
  }
}

TEST(WholeGame, AYesToAnotherGoPlaysAFreshGame) {
  TempFolder folder;
  const Played played = play(50000, 7, 2, folder);
  const auto lines = lines_of(played.file);
  ASSERT_EQ(lines.size(), 41u);
  // Two replays after the first game make three, and each must have its own entry, though all
  // carry the same name.
  EXPECT_EQ(lines[0], " 3 ");
  int entries = 0;
  for (int k = 1; k <= 20; ++k) entries += lines[2 * k - 1] == "Tester  (2026)";
  EXPECT_EQ(entries, 3);
}

}  // namespace
}  // namespace vorn
