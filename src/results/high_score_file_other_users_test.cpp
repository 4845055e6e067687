// The high-score file among several users, which needs root: a table the group shares, and
// links that only the player or root may have made.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "console/keyboard.h"
#include "results/record_result.h"
#include "results/save_wait_notice.h"
#include "testing/high_score_file_cases.h"
#include "testing/screen_checks.h"
#include "testing/skips.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

using testing::FileCase;
using testing::HighScoreFileCases;
using testing::filler_lines;
using testing::new_table;
using testing::one_game_table;
using testing::read_bytes;
using testing::repeat;
using testing::tree;
using testing::write_bytes;

// Two players of the group "games", each with a group of his own as well. The numbers need
// no accounts.
constexpr gid_t games_group = 64000;
// The two share only the supplementary group. A file either one creates in a folder without the
// setgid bit gets his own uid and primary gid, so a table replaced by a fresh file would show up
// in the owner and group checks below.
const testing::Player ann{.uid = 64001, .gid = 64001, .groups = {games_group}};
const testing::Player bob{.uid = 64002, .gid = 64002, .groups = {games_group}};

constexpr std::string_view not_root =
    "the tests do not run as root, so no game can be played as another user and no file "
    "made in another user's name";

// Four saves in turn go to one table that ann owns, and after each the bytes, owner, group, mode
// and folder listing are checked. Only root may give a file to another user, so bob's save can
// leave ann as owner only if her file stays in place.
TEST_F(HighScoreFileCases, AGroupSharedTableStaysTheGroupsWhoeverOfItSaves) {
  if (::geteuid() != 0) GTEST_SKIP() << testing::needs_root << not_root;
  const fs::path folder = rig.folder / "shared";
  fs::create_directory(folder);
  ASSERT_EQ(::chown(folder.c_str(), ann.uid, games_group), 0);
  fs::permissions(folder, static_cast<fs::perms>(0775));
  const fs::path file = folder / "RORUDO.HST";
  write_bytes(file, one_game_table);
  ASSERT_EQ(::chown(file.c_str(), ann.uid, games_group), 0);
  // Set explicitly because the umask may have removed the group's write bit when the file was
  // created, and bob can write only through the group.
  fs::permissions(file, static_cast<fs::perms>(0664));

  // The owner, another player of the group, the owner again, and the administrator.
  const struct {
    std::optional<testing::Player> player;
    // Falling scores, 28 to 22 after Ann's 30, put each new entry last, so the expected text grows
    // by plain appending.
    std::string entry;  // scoring less than every entry before it
  } rows[] = {{bob, "Bob  (2026)\r\n 28 \r\n"},
              {ann, "Cy  (2026)\r\n 26 \r\n"},
              {bob, "Dee  (2026)\r\n 24 \r\n"},
              {std::nullopt, "Ed  (2026)\r\n 22 \r\n"}};
  std::string entries = "Ann  (2025)\r\n 30 \r\n";
  int games = 1;
  for (const auto& row : rows) {
    // For "Bob  (2026)\r\n 28 \r\n" the line end is found at 11: the first 11 characters are the
    // name, and stof reads from 13, skips the space and gives 28.
    const std::string name = row.entry.substr(0, row.entry.find("\r\n"));
    SCOPED_TRACE(name + (row.player ? " as " + std::to_string(row.player->uid) : " as root"));
    const float score = std::stof(row.entry.substr(row.entry.find("\r\n") + 2));
    const auto enter = [&] {
      ::umask(077);  // the player's own files are private: the table stays as it was
      return enter_high_score(file, {name, score}).saved;
    };
    // A failed save ends the test here, since every later row's expected text includes this entry.
    ASSERT_EQ(testing::in_child(enter, row.player, folder), testing::Outcome::yes);
    entries += row.entry;
    ++games;
    // After bob's first save this is " 2 \r\n", the entries of Ann and Bob, then high_score_count
    // - 2 fillers.
    EXPECT_EQ(read_bytes(file), " " + std::to_string(games) + " \r\n" + entries +
                                    repeat(filler_lines, high_score_count - games));
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, ann.uid);
    EXPECT_EQ(after.st_gid, games_group);
    // A file newly created under the umask of 077 would have no group bits, so 0664 shows that the
    // mode was kept.
    EXPECT_EQ(after.st_mode & 07777, 0664u);
    // No temporary or lock file may be left beside the table.
    EXPECT_EQ(tree(folder), std::vector<std::string>{"RORUDO.HST"});
  }
}

TEST_F(HighScoreFileCases, ALinkIsFollowedOnlyWhereThePlayerOrRootMadeIt) {
  if (::geteuid() != 0) GTEST_SKIP() << testing::needs_root << not_root;
  // The player's own table, which a link planted by another user would have overwritten.
  const auto players_table = [](const fs::path& f) {
    write_bytes(f / "mine", one_game_table);
    ::chown((f / "mine").c_str(), ann.uid, ann.gid);
  };
  // A folder of the owner's own, which others may only read.
  const auto in_folder_of = [](const testing::Player& owner, const fs::path& folder) {
    fs::create_directory(folder);
    ::chown(folder.c_str(), owner.uid, owner.gid);
    fs::permissions(folder, static_cast<fs::perms>(0755));
  };
  const auto link_of = [](const testing::Player& owner, std::string_view target,
                          const fs::path& link) {
    fs::create_symlink(target, link);
    ::lchown(link.c_str(), owner.uid, owner.gid);
  };
  const std::vector<FileCase> rows = {
      {"another user's link to the player's table",
       [&](const fs::path& f) {
         players_table(f);
         link_of(bob, "mine", f / "RORUDO.HST");
       },
       false, "mine", &one_game_table, {"RORUDO.HST -> mine", "mine"}},
      {"the player's own link to his table",
       [&](const fs::path& f) {
         players_table(f);
         link_of(ann, "mine", f / "RORUDO.HST");
       },
       true, "mine", &new_table, {"RORUDO.HST -> mine", "mine"}},
      {"root's link to the player's table",
       [&](const fs::path& f) {
         players_table(f);
         fs::create_symlink("mine", f / "RORUDO.HST");
       },
       true, "mine", &new_table, {"RORUDO.HST -> mine", "mine"}},
      {"the player's link to another user's link to his table",
       [&](const fs::path& f) {
         players_table(f);
         link_of(bob, "mine", f / "between");
         link_of(ann, "between", f / "RORUDO.HST");
       },
       false, "mine", &one_game_table, {"RORUDO.HST -> between", "between -> mine", "mine"}},
      {"a second name for a file of the group's, which the player may write but not own",
       [&](const fs::path& f) {
         write_bytes(f / "theirs", one_game_table);
         ::chown((f / "theirs").c_str(), bob.uid, games_group);
         fs::permissions(f / "theirs", static_cast<fs::perms>(0664));
         fs::create_hard_link(f / "theirs", f / "RORUDO.HST");
       },
       false, "theirs", &one_game_table, {"RORUDO.HST", "theirs"}},
      {"another user's link to a table not made yet",
       [&](const fs::path& f) { link_of(bob, "made", f / "RORUDO.HST"); },
       false, "made", nullptr, {"RORUDO.HST -> made"}},
      // The player keeps the table in another user's folder through a link of his own; that
      // user moves the folder away and puts a link to the player's folder in its place.
      {"another user's link to a folder, on the way to the player's table",
       [&](const fs::path& f) {
         in_folder_of(ann, f / "victim");
         players_table(f / "victim");
         fs::rename(f / "victim" / "mine", f / "victim" / "RORUDO.HST");
         write_bytes(f / "victim" / "RORUDO.HST.tmp.1.0", "the player's own file");
         in_folder_of(bob, f / "theirs");
         in_folder_of(bob, f / "theirs" / "moved");
         link_of(bob, "../victim", f / "theirs" / "shared");
         link_of(ann, "theirs/shared/RORUDO.HST", f / "RORUDO.HST");
       },
       false, "victim/RORUDO.HST", &one_game_table,
       {"RORUDO.HST -> theirs/shared/RORUDO.HST", "theirs", "theirs/moved",
        "theirs/shared -> ../victim", "victim", "victim/RORUDO.HST",
        "victim/RORUDO.HST.tmp.1.0"}},
      {"the player's own link to a folder, in another user's folder",
       [&](const fs::path& f) {
         in_folder_of(ann, f / "kept");
         players_table(f / "kept");
         in_folder_of(bob, f / "theirs");
         link_of(ann, "../kept", f / "theirs" / "shared");
         link_of(ann, "theirs/shared/mine", f / "RORUDO.HST");
       },
       true, "kept/mine", &new_table,
       {"RORUDO.HST -> theirs/shared/mine", "kept", "kept/mine", "theirs",
        "theirs/shared -> ../kept"}},
      {"root's link to a folder, in another user's folder",
       [&](const fs::path& f) {
         in_folder_of(ann, f / "kept");
         players_table(f / "kept");
         in_folder_of(bob, f / "theirs");
         fs::create_directory_symlink("../kept", f / "theirs" / "shared");
         link_of(ann, "theirs/shared/mine", f / "RORUDO.HST");
       },
       true, "kept/mine", &new_table,
       {"RORUDO.HST -> theirs/shared/mine", "kept", "kept/mine", "theirs",
        "theirs/shared -> ../kept"}},
  };
  play(rows, ann);
}

// A user who may only read the player's folder can lock it as a game does, for as long
// as he likes; the player's game waits for him no longer than for any game's save.
TEST(HighScoreFileOtherUsers, AUserWhoMayOnlyReadTheFolderCannotStallTheSave) {
  if (::geteuid() != 0) GTEST_SKIP() << testing::needs_root << not_root;
  testing::GameRig rig;
  testing::write_bytes(rig.game.high_score_file, one_game_table);
  fs::permissions(rig.folder, static_cast<fs::perms>(0755));
  int locked[2], release[2];
  ASSERT_EQ(::pipe(locked), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t reader = ::fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    ::close(locked[0]);
    ::close(release[1]);
    char held = 'x';
    const bool holds = ::setgid(testing::nobody) == 0 && ::setuid(testing::nobody) == 0 &&
                       ::flock(::open(rig.folder.c_str(), O_RDONLY | O_DIRECTORY), LOCK_EX) == 0;
    if (holds) (void)!::write(locked[1], &held, 1);
    ::close(locked[1]);                   // the test reads nothing when the lock failed
    (void)!::read(release[0], &held, 1);  // until the test is done
    ::_exit(0);
  }
  ::close(locked[1]);
  ::close(release[0]);
  char held = 0;
  const bool holds = ::read(locked[0], &held, 1) == 1;
  rig.state().score = 37.5f;
  rig.keys.line("");
  const double started = rig.clock.elapsed_total();
  if (holds) {
    EXPECT_THROW(record_result(rig.game), InputClosed);  // at the wait below the table
  }
  ::close(release[1]);
  ::close(locked[0]);
  ::waitpid(reader, nullptr, 0);
  ASSERT_TRUE(holds) << "the reader could not lock the folder";
  EXPECT_NEAR(rig.clock.elapsed_total() - started, save_wait_limit, 0.5);
  EXPECT_TRUE(
      testing::row_is(rig.screen(), 3, "Tester  (2026)                  scored   37.5  points."));
  EXPECT_TRUE(testing::row_is(rig.screen(), 23, "The high scores could not be saved."));
  EXPECT_EQ(read_bytes(rig.game.high_score_file), one_game_table);
}

}  // namespace
}  // namespace vorn
