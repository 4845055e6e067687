// The high-score table's access list and other extended attributes: a save gives nobody
// more or less of a say over the table than before, whether the new file takes them on or
// the table is rewritten in place. The lists are set and read with Debian's acl tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "testing/high_score_file_cases.h"
#include "testing/run_tool.h"
#include "testing/skips.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

using testing::new_table;
using testing::one_game_table;
using testing::read_bytes;
using testing::run_tool;
using testing::tree;
using testing::write_bytes;

constexpr uid_t other_user = 64002;  // a number is enough: the lists need no account

// The access list of a file or folder as getfacl prints it, numbers for names.
std::string access_list(const fs::path& path) {
  // --omit-header drops the lines naming the file, its owner and its group, so two results differ
  // only where the entries themselves differ. The owner is therefore checked apart, through stat.
  return run_tool({"getfacl", "--omit-header", "--numeric", path.string()}).value_or("(none)");
}

// The path goes last, after the options, so one call serves both a file's own list (-m) and a
// folder's default list (-d -m).
bool set_access_list(const std::vector<std::string>& options, const fs::path& path) {
  std::vector<std::string> words{"setfacl"};
  words.insert(words.end(), options.begin(), options.end());
  words.push_back(path.string());
  return run_tool(words).has_value();
}

// The result is built from the size getxattr returns, since a value need not end in a zero. A
// missing attribute gives nullopt, and so does a value over 256 bytes.
std::optional<std::string> attribute(const fs::path& path, const char* name) {
  char value[256];
  const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
  if (size < 0) return std::nullopt;
  return std::string(value, static_cast<std::size_t>(size));
}

struct HighScoreFileAttributes : ::testing::Test {
  testing::GameRig rig;

  void SetUp() override {
    if (!run_tool({"getfacl", "--version"}) || !run_tool({"setfacl", "--version"}))
      GTEST_SKIP() << "setfacl and getfacl are not installed (Debian package acl), so no "
                      "access list can be set or read";
  }
};

TEST_F(HighScoreFileAttributes, ASaveKeepsTheTablesAccessListAndAttributes) {
  const struct {
    std::string_view what;
    std::function<bool(const fs::path& folder, const fs::path& table)> lay_out;
    // Left out, it is nullopt, which is also what attribute() gives for a table without the
    // attribute: such rows check that a save adds none.
    std::optional<std::string> origin = std::nullopt;  // the attribute the table keeps
  } rows[] = {
      {"a table another user may write by its access list",
       [](const fs::path&, const fs::path& table) {
         // The mode comes before the list because chmod on a file with a list sets its mask. Here
         // setfacl works out the mask from the group's r and the user's rw, giving rw, so stat
         // shows 0660; a later chmod to 0640 would cut the user down to reading.
         fs::permissions(table, static_cast<fs::perms>(0640));
         return set_access_list({"-m", "u:" + std::to_string(other_user) + ":rw"}, table);
       }},
      {"a table another user may only read by its list, in a folder whose default list "
       "would give him more",
       [](const fs::path& folder, const fs::path& table) {
         // A file made in the folder starts with the folder's default list, here rwx for the user,
         // while the table already there keeps r. A save through a new file has to put the table's
         // own list in place of the inherited one.
         return set_access_list({"-m", "u:" + std::to_string(other_user) + ":r"}, table) &&
                set_access_list({"-d", "-m", "u:" + std::to_string(other_user) + ":rwx"}, folder);
       }},
      {"a table without a list, in a folder whose default list would give it one",
       [](const fs::path& folder, const fs::path&) {
         return set_access_list({"-d", "-m", "u:" + std::to_string(other_user) + ":rw"}, folder);
       }},
      {"a table with an attribute of its own",
       [](const fs::path&, const fs::path& table) {
         return ::setxattr(table.c_str(), "user.origin", "hand-made", 9, 0) == 0;
       },
       "hand-made"},
  };
  int number = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const fs::path folder = rig.folder / ("case" + std::to_string(++number));
    fs::create_directory(folder);
    const fs::path table = folder / "RORUDO.HST";
    write_bytes(table, one_game_table);
    ASSERT_TRUE(row.lay_out(folder, table)) << "the list or attribute could not be set here";
    const std::string list = access_list(table);
    struct stat before {};
    ASSERT_EQ(::stat(table.c_str(), &before), 0);

    EXPECT_TRUE(enter_high_score(table, {"Bob  (2026)", 20}).saved);

    EXPECT_EQ(read_bytes(table), new_table);
    EXPECT_EQ(access_list(table), list);
    EXPECT_EQ(attribute(table, "user.origin"), row.origin);
    struct stat after {};
    ASSERT_EQ(::stat(table.c_str(), &after), 0);
    // With an access list, the group bits of the mode hold the list's mask, so a mask lost or
    // widened by the save shows here too.
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(tree(folder), std::vector<std::string>{"RORUDO.HST"});
  }
}

TEST_F(HighScoreFileAttributes, AUserTheListLetsWriteStillMayOnceTheOwnerHasSaved) {
  if (::geteuid() != 0)
    GTEST_SKIP() << testing::needs_root << "no game can be played as the table's owner and "
                                           "as another user the list names";
  // Neither has further groups, and mode 0640 gives others nothing, so the listed player's only
  // right to the table is his entry in the list.
  const testing::Player owner{.uid = 64001, .gid = 64001, .groups = {}};
  const testing::Player listed{.uid = other_user, .gid = other_user, .groups = {}};
  const fs::path table = rig.folder / "RORUDO.HST";
  write_bytes(table, one_game_table);
  ASSERT_EQ(::chown(table.c_str(), owner.uid, owner.gid), 0);
  fs::permissions(table, static_cast<fs::perms>(0640));
  ASSERT_TRUE(set_access_list({"-m", "u:" + std::to_string(listed.uid) + ":rw"}, table));
  fs::permissions(rig.folder, static_cast<fs::perms>(0777));
  const std::string list = access_list(table);

  int games = 1;
  for (const testing::Player& player : {owner, listed, owner, listed}) {
    SCOPED_TRACE("game " + std::to_string(games + 1) + " as " + std::to_string(player.uid));
    // games is raised only after the child has played: the first child enters P1 while games is 1,
    // then the file must count 2 games, and after four turns 5.
    const auto enter = [&] {
      return enter_high_score(table, {"P" + std::to_string(games), 1}).saved;
    };
    EXPECT_EQ(testing::in_child(enter, player, rig.folder), testing::Outcome::yes);
    ++games;
    EXPECT_EQ(load_high_scores(table).games_recorded, games);
    EXPECT_EQ(access_list(table), list);
    struct stat after {};
    ASSERT_EQ(::stat(table.c_str(), &after), 0);
    // Without root a process cannot give its file to another user, so a new file put in place by
    // the listed player would carry 64002 here. The owner stays 64001 only if that player's saves
    // write into the existing file.
    EXPECT_EQ(after.st_uid, owner.uid);
    EXPECT_EQ(tree(rig.folder), std::vector<std::string>{"RORUDO.HST"});
  }
}

}  // namespace
}  // namespace vorn
