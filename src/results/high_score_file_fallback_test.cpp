// Where the table cannot be replaced by a new file but may be written, it is rewritten in
// place: on a disk with no room for a second copy, and in a shared folder where every
// temporary name the game would use is taken by another user's file.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include "testing/high_score_file_cases.h"
#include "testing/skips.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

using testing::new_table;
using testing::one_game_table;
using testing::read_bytes;
using testing::tree;
using testing::write_bytes;

constexpr int not_on_a_disk_of_its_own = 5;  // the child's status when no disk could be made

// Writes `path` full of bytes until the disk it is on has no room left.
bool fill_up(const fs::path& path) {
  std::ofstream out(path, std::ios::binary);
  const std::string block(4096, 'f');
  for (int k = 0; k < 1 << 20 && out; ++k) out.write(block.data(), block.size());
  return !out;  // it stopped for want of room
}

// Mounts a small disk of the process's own at `folder`, seen by no other process.
bool mount_small_disk(const fs::path& folder) {
  if (::unshare(CLONE_NEWNS) != 0) return false;
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,mode=0755") == 0;
}

struct HighScoreFileFallback : ::testing::Test {
  testing::GameRig rig;
};

TEST_F(HighScoreFileFallback, ADiskWithNoRoomForANewFileGetsTheTableRewrittenInPlace) {
  if (::geteuid() != 0)
    GTEST_SKIP() << testing::needs_root << "no small disk can be mounted to be filled up";
  const fs::path disk = rig.folder / "disk";
  fs::create_directory(disk);
  const fs::path seen = rig.folder / "seen";  // what the game's disk held, for this process
  const auto play = [&] {
    if (!mount_small_disk(disk)) ::_exit(not_on_a_disk_of_its_own);
    write_bytes(disk / "RORUDO.HST", one_game_table);
    if (!fill_up(disk / "filler")) return false;
    const bool saved = enter_high_score(disk / "RORUDO.HST", {"Bob  (2026)", 20}).saved;
    fs::remove(disk / "filler");
    write_bytes(seen, read_bytes(disk / "RORUDO.HST"));
    std::string listing;
    for (const std::string& line : tree(disk)) listing += line + "\n";
    write_bytes(seen.string() + ".tree", listing);
    return saved;
  };
  const testing::Outcome outcome = testing::in_child(play, std::nullopt, rig.folder);
  if (!fs::exists(seen) && outcome == testing::Outcome::not_played)
    GTEST_SKIP() << testing::needs_root << "this system lets not even root mount a disk";
  EXPECT_EQ(outcome, testing::Outcome::yes);
  EXPECT_EQ(read_bytes(seen), new_table);
  EXPECT_EQ(read_bytes(seen.string() + ".tree"), "RORUDO.HST\n");  // no temporary left
}

TEST_F(HighScoreFileFallback, EveryTemporaryNameTakenInASharedFolderGetsTheTableRewrittenInPlace) {
  if (::geteuid() != 0)
    GTEST_SKIP() << testing::needs_root << "no file can be planted in another user's name";
  const testing::Player player{.uid = 64001, .gid = 64001, .groups = {}};
  constexpr uid_t planter = 64002;
  const fs::path folder = rig.folder / "shared";
  fs::create_directory(folder);
  fs::permissions(folder, static_cast<fs::perms>(01777));
  const fs::path table = folder / "RORUDO.HST";
  write_bytes(table, one_game_table);
  ASSERT_EQ(::chown(table.c_str(), player.uid, player.gid), 0);
  // The game's own process plants the names it would try, then plays as the player.
  const auto play = [&] {
    for (int n = 0; n < 100; ++n) {
      const fs::path name = folder / ("RORUDO.HST.tmp." + std::to_string(::getpid()) + "." +
                                      std::to_string(n));
      write_bytes(name, "planted");
      if (::chown(name.c_str(), planter, planter) != 0) return false;
    }
    if (::setgroups(0, nullptr) != 0 || ::setgid(player.gid) != 0 || ::setuid(player.uid) != 0)
      return false;
    return enter_high_score(table, {"Bob  (2026)", 20}).saved;
  };
  EXPECT_EQ(testing::in_child(play, std::nullopt, folder), testing::Outcome::yes);
  EXPECT_EQ(read_bytes(table), new_table);
  EXPECT_EQ(tree(folder).size(), 101u);  // the table and the hundred names, none removed
}

}  // namespace
}  // namespace vorn
