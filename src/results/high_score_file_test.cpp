// The high-score file on disk: missing, damaged, unwritable and shared by two games.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include "results/high_score_file.h"
#include "results/table_lines.h"
#include "testing/high_score_file_testing.h"
#include "testing/rig.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

using testing::filler_lines;
using testing::one_game_table;
using testing::read_bytes;
using testing::repeat;
using testing::tree;
using testing::write_bytes;

// The folder after a save: the table and nothing left over, neither temporary nor lock.
const std::vector<std::string> only_the_table{"RORUDO.HST"};

struct HighScoreFile : ::testing::Test {
  // Declared before `file`, which is initialised from it; each test gets a fixture of its own and
  // so starts with a new rig.
  testing::GameRig rig;
  fs::path file = rig.game.high_score_file;
};

TEST_F(HighScoreFile, AMissingFileGivesAFreshTableAndTheFirstGameCreatesIt) {
  // A missing file is told apart from an unreadable one, because a table may be created in the
  // first case but must not be replaced in the second.
  EXPECT_EQ(read_high_score_file(file).status, FileStatus::missing);
  const HighScoreTable fresh = load_high_scores(file);
  EXPECT_EQ(fresh.games_recorded, 0);
  for (const HighScoreEntry& entry : fresh.entries) {
    EXPECT_EQ(entry.entry_name, filler_name);
    EXPECT_EQ(entry.entry_score, 0);
  }

  const RecordedResult result = enter_high_score(file, {"Tester  (2026)", 12.5f});

  EXPECT_TRUE(result.saved);
  // One entry and 19 fillers make the 20 entries of a table: 41 lines with the count line.
  EXPECT_EQ(read_bytes(file), " 1 \r\nTester  (2026)\r\n 12.5 \r\n" + repeat(filler_lines, 19));
  EXPECT_EQ(tree(rig.folder), only_the_table);
}

TEST_F(HighScoreFile, ALowScoreStillRewritesTheFileWithTheCountOneHigher) {
  std::string full = " 41 \r\n";
  // All twenty places hold the score the new game will get, and an equal score goes below those
  // already there, so the new entry falls off the end.
  for (int k = 1; k <= 20; ++k) full += "P" + std::to_string(k) + "  (2020)\r\n 20 \r\n";
  write_bytes(file, full);

  const RecordedResult result = enter_high_score(file, {"Tester  (2026)", 20});

  EXPECT_TRUE(result.saved);
  // Both count texts are four characters long, so the line end after them stays where it is.
  full.replace(0, 4, " 42 ");
  EXPECT_EQ(read_bytes(file), full);
  EXPECT_EQ(result.table.entries[19].entry_name, "P20  (2020)");
}

TEST_F(HighScoreFile, ACountLineTooLargeToGrowStartsTheCountAgain) {
  // Only the count line is swapped, as the rest is taken from its line end on. 1e999 is past the
  // range of a float, so there is no count to add one to and the save writes 1.
  write_bytes(file, " 1e999 " + one_game_table.substr(one_game_table.find("\r\n")));
  ASSERT_TRUE(enter_high_score(file, {"Bob  (2026)", 20}).saved);
  const std::string text = read_bytes(file);
  EXPECT_EQ(text.substr(0, text.find("\r\n")), " 1 ");
}

TEST_F(HighScoreFile, ASecondGameGoesBelowAnEqualFirst) {
  write_bytes(file, one_game_table);
  ASSERT_TRUE(enter_high_score(file, {"Bob  (2026)", 30}).saved);
  // Two games leave room for 18 fillers, and Ann, who had 30 first, keeps the higher place.
  EXPECT_EQ(read_bytes(file), " 2 \r\nAnn  (2025)\r\n 30 \r\nBob  (2026)\r\n 30 \r\n" +
                                  repeat(filler_lines, 18));
}

// The file's text with a line of `length` zero bytes between `before` and `after`, which
// takes no room on disk however long it is.
void write_with_long_line(const fs::path& file, std::string_view before, std::size_t length,
                          std::string_view after) {
  write_bytes(file, before);
  // Growing a file fills the new part with zero bytes, which the file system can keep as a hole.
  fs::resize_file(file, before.size() + length);
  // Opened for appending, since a plain open for output would empty the file. The stream is a
  // temporary, so it is closed, and its bytes written out, by the end of the statement.
  std::ofstream(file, std::ios::binary | std::ios::app) << after;
}

TEST_F(HighScoreFile, AnOverLongLineCostsOnlyItsOwnItemAndReadingStopsAtTheCap) {
  using Entries = std::vector<std::pair<std::string, float>>;
  const std::string ann = " 3 \r\nAnn\r\n 5 \r\n";
  // It opens with the line end that finishes the long line, so the 7 after it is the score of the
  // long-named entry.
  const std::string after = "\r\n 7 \r\nAfter\r\n 9 \r\n";
  const std::string at_the_cap(high_score_line_cap, '\0');
  // In the second row the name is lost but its score of 7 stays, and in the third an unreadable
  // count gives 0 while both entries survive. In the last, reading ends inside the long line, so
  // neither its 7 nor After is reached and fillers stand there instead.
  const struct {
    std::string_view what;
    std::string before;
    std::size_t length;  // of the long line
    std::string after;
    float games;
    Entries read;  // the first entries
  } rows[] = {
      {"a name as long as a line may be", ann, high_score_line_cap, after, 3,
       {{"Ann", 5}, {at_the_cap, 7}, {"After", 9}, {std::string(filler_name), 0}}},
      {"a name one byte longer", ann, high_score_line_cap + 1, after, 3,
       {{"Ann", 5}, {std::string(filler_name), 7}, {"After", 9}}},
      {"a count line of a megabyte", "", 1 << 20, "\r\nAnn\r\n 5 \r\nAfter\r\n 9 \r\n", 0,
       {{"Ann", 5}, {"After", 9}, {std::string(filler_name), 0}}},
      {"a name line past all the file a game reads", ann, high_score_read_cap, after, 3,
       {{"Ann", 5}, {std::string(filler_name), 0}, {std::string(filler_name), 0}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // This empties the file first, so nothing of the table the previous row saved is carried over.
    write_with_long_line(file, row.before, row.length, row.after);
    const HighScoreTable table = load_high_scores(file);
    EXPECT_EQ(table.games_recorded, row.games);
    for (std::size_t k = 0; k < row.read.size(); ++k) {
      EXPECT_EQ(table.entries[k].entry_name, row.read[k].first) << "entry " << k + 1;
      EXPECT_EQ(table.entries[k].entry_score, row.read[k].second) << "entry " << k + 1;
    }
    // The save keeps every entry read, and only those.
    HighScoreTable expected = table;
    expected.games_recorded = one_game_more(table.games_recorded);
    // A score of 1 is below the 5, 7 and 9 in the rows and above the fillers' 0, so it pushes out
    // a filler and none of the entries read.
    insert_high_score(expected, {"Tester  (2026)", 1});
    ASSERT_TRUE(enter_high_score(file, {"Tester  (2026)", 1}).saved);
    EXPECT_EQ(read_bytes(file), format_high_scores(expected));
  }
}

TEST_F(HighScoreFile, AFileInAFolderThatDoesNotExistCannotBeSavedButTheTableIsThere) {
  const fs::path nowhere = rig.folder / "gone" / "RORUDO.HST";
  const RecordedResult result = enter_high_score(nowhere, {"Tester  (2026)", 9});
  EXPECT_FALSE(result.saved);
  EXPECT_EQ(result.table.games_recorded, 1);
  EXPECT_EQ(result.table.entries[0].entry_name, "Tester  (2026)");
  // A save must not make the missing folder either.
  EXPECT_FALSE(fs::exists(rig.folder / "gone"));
}

// Files may grow to only `bytes` while it lives, as on a disk that is nearly full.
struct FileSizeLimit {
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved);
    previous_signal = std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
    rlimit limit = saved;
    // Only the soft limit is lowered; the hard one stays, which is what lets the destructor raise
    // the soft limit again without privileges.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The signal comes back after the limit, so there is no moment at which a write past the low
    // limit would end the process.
    std::signal(SIGXFSZ, previous_signal);
  }
  rlimit saved{};
  void (*previous_signal)(int);
};

TEST_F(HighScoreFile, AWriteThatFailsHalfWayLeavesTheOldFileWholeAndNoTemporary) {
  write_bytes(file, one_game_table);
  RecordedResult result;
  {
    // The new table has at least 18 fillers of 22 bytes, 396 in all, so the write to the temporary
    // stops part-way. EFBIG counts neither as a refusal nor as lack of room, so the save fails
    // without trying the rewrite in place. The block ends the limit before the checks.
    const FileSizeLimit nearly_full(100);
    result = enter_high_score(file, {"Tester  (2026)", 50});
  }
  EXPECT_FALSE(result.saved);
  EXPECT_EQ(result.table.games_recorded, 2);
  // The table handed back holds the new game although the disk does not: 50 goes above Ann's 30.
  EXPECT_EQ(result.table.entries[1].entry_name, "Ann  (2025)");
  EXPECT_EQ(read_bytes(file), one_game_table);
  EXPECT_EQ(tree(rig.folder), only_the_table);
}

TEST_F(HighScoreFile, AFileThatExistsButCannotBeReadIsNotReplaced) {
  fs::create_symlink("RORUDO.HST", file);  // a link to itself: there, but never readable
  EXPECT_EQ(read_high_score_file(file).status, FileStatus::unreadable);

  const RecordedResult result = enter_high_score(file, {"Tester  (2026)", 50});

  EXPECT_FALSE(result.saved);
  // With nothing readable the game counts as the first on a fresh table, which is shown but not
  // written, since it would wipe out whatever the file holds.
  EXPECT_EQ(result.table.games_recorded, 1);
  EXPECT_EQ(result.table.entries[0].entry_name, "Tester  (2026)");
  EXPECT_EQ(result.table.entries[1].entry_name, filler_name);
  EXPECT_TRUE(fs::is_symlink(file));
}

TEST_F(HighScoreFile, TheLockIsOnTheFolderAndLeavesNoFileBehind) {
  const auto try_lock = [&] {
    // flock locks belong to the open descriptor rather than to the process, so a second open of
    // the folder competes with HighScoreLock just as another game would. Closing it gives back a
    // lock that was won.
    const int other = ::open(rig.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool taken = ::flock(other, LOCK_EX | LOCK_NB) == 0;
    ::close(other);
    return taken;
  };
  {
    const HighScoreLock lock(file);
    ASSERT_TRUE(lock.held());
    EXPECT_FALSE(try_lock()) << "another game got the lock while this one held it";
  }
  EXPECT_TRUE(try_lock());
  EXPECT_TRUE(enter_high_score(file, {"Tester  (2026)", 1}).saved);
  EXPECT_EQ(tree(rig.folder), only_the_table);
}

TEST_F(HighScoreFile, ALockFreedWhileTheGameWaitsIsTaken) {
  // The other game saves the same table by its own name, through a link or from the folder.
  fs::create_directory(rig.folder / "shared");
  fs::create_symlink("shared/RORUDO.HST", file);
  const fs::path real = rig.folder / "shared" / "RORUDO.HST";
  // Both names lead to the table in "shared", and the lock is taken on the folder of the real
  // table, so each pair must meet at the same lock.
  const std::pair<fs::path, fs::path> rows[] = {{file, file}, {real, file}, {file, real}};
  for (const auto& [holding, waiting] : rows) {
    SCOPED_TRACE(holding.string() + " held, " + waiting.string() + " waits");
    // Held by pointer so that the callback can release it in the middle of the other game's wait.
    auto holder = std::make_unique<HighScoreLock>(holding);
    int waits = 0;
    const RecordedResult result = enter_high_score(waiting, {"Tester  (2026)", 12.5f}, [&] {
      // The wait is called after each try that finds the lock taken: tries one to three fail, the
      // third wait frees it and the fourth try wins, hence exactly three waits.
      if (++waits == 3) holder.reset();  // the other game has saved
      return true;
    });
    EXPECT_EQ(waits, 3);
    EXPECT_TRUE(result.saved);
    EXPECT_EQ(load_high_scores(real).entries[0].entry_name, "Tester  (2026)");
  }
  EXPECT_TRUE(fs::is_symlink(file));
}

TEST_F(HighScoreFile, AStopWhileWaitingForTheLockLeavesTheFileAlone) {
  const HighScoreLock other(file);
  // A type of its own, so that the check below cannot be met by some other exception.
  struct Stop {};
  int waits = 0;
  const auto stop_at_the_tenth = [&] {
    if (++waits == 10) throw Stop{};  // a signal noticed by the game's pause
    return true;
  };
  // The exception has to pass out through the lock and the save, and the file is not yet touched
  // at that point.
  EXPECT_THROW(enter_high_score(file, {"Tester  (2026)", 12.5f}, stop_at_the_tenth), Stop);
  EXPECT_EQ(waits, 10);
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(HighScoreFile, TwoGamesEndingTogetherBothKeepTheirEntries) {
  constexpr int games_each = 25;
  const auto play = [&](int parity) {  // one game gets the even scores, the other the odd
    for (int i = 0; i < games_each; ++i) {
      // With i from 0 to 24, parity 0 gives 0, 2 to 48 and parity 1 gives 1, 3 to 49, so no two
      // games share a score.
      const int score = 2 * i + parity;
      enter_high_score(file, {"G" + std::to_string(score), static_cast<float>(score)});
    }
  };
  std::thread one(play, 0);
  std::thread two(play, 1);
  one.join();
  two.join();

  const HighScoreTable table = load_high_scores(file);
  // Reading, adding and writing must happen under one lock: if both threads read the same table,
  // one save would overwrite the other and the count would end below 50.
  EXPECT_EQ(table.games_recorded, 2 * games_each);
  for (int k = 0; k < 20; ++k) {  // the best twenty of 0..49, from both games
    // Runs from 49 at k = 0 down to 30 at k = 19, odd and even in turn, so an entry lost by either
    // thread among these would shift the rest.
    const int score = 2 * games_each - 1 - k;
    EXPECT_EQ(table.entries[k].entry_name, "G" + std::to_string(score));
    EXPECT_EQ(table.entries[k].entry_score, static_cast<float>(score));
  }
  EXPECT_EQ(tree(rig.folder), only_the_table);
}

}  // namespace
}  // namespace vorn
