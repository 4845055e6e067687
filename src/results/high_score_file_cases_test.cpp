// The high-score file in the shapes a player's folder gives it: other line ends, links,
// permissions, and what a save stopped half-way left behind. Each case lays out a folder
// of its own, enters one result there and looks at everything the folder then holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "results/high_score_file.h"
#include "results/high_score_file_testing.h"
#include "testing/rig.h"
#include "testing/skips.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

using testing::filler_lines;
using testing::read_bytes;
using testing::repeat;
using testing::write_bytes;

// A table of one game with Ann on top, as a game leaves it; and the same once Bob's 20
// points are entered; and a fresh table with Bob's.
const std::string old_table = " 1 \r\nAnn  (2025)\r\n 30 \r\n" + repeat(filler_lines, 19);
// Bob's entry takes the place of one filler, which keeps the table at 20 entries.
const std::string new_table =
    " 2 \r\nAnn  (2025)\r\n 30 \r\nBob  (2026)\r\n 20 \r\n" + repeat(filler_lines, 18);
const std::string first_table = " 1 \r\nBob  (2026)\r\n 20 \r\n" + repeat(filler_lines, 19);

std::string with_line_ends(std::string text, std::string_view line_end) {
  // The search goes on behind the line end just put in, so a replacement is not looked at twice.
  for (std::size_t at = text.find("\r\n"); at != std::string::npos;
       at = text.find("\r\n", at + line_end.size()))
    text.replace(at, 2, line_end);
  return text;
}

// The old table with its fillers' name lines empty: the new one it gives is longer.
const std::string unnamed_table = " 1 \r\nAnn  (2025)\r\n 30 \r\n" + repeat("\r\n 0 \r\n", 19);

// Files may grow to only `bytes` from now on, as on a disk that is nearly full; a write
// past it fails rather than ending the process.
void limit_file_size(rlim_t bytes) {
  // With the signal ignored, a write past the limit fails with EFBIG.
  std::signal(SIGXFSZ, SIG_IGN);
  // The hard limit falls too, and an unprivileged process cannot raise it again, so this belongs
  // in a case's child process and not in the test's own.
  const rlimit limit{.rlim_cur = bytes, .rlim_max = bytes};
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

// The folder can be entered and listed, but nobody except root can make, rename or remove a name
// in it, its owner included.
constexpr auto read_only = static_cast<fs::perms>(0555);
constexpr auto open_to_all = static_cast<fs::perms>(0777);

// One case of a player's folder. The lay_out step runs in the test's own process before the game
// and in_game in the child that plays it; the other fields say what must be true afterwards.
struct FileCase {
  std::string_view what;
  std::function<void(const fs::path& folder)> lay_out;  // RORUDO.HST and what is beside it
  bool saved;
  std::string_view table_at;           // where the table really is, from the folder
  const std::string* table;            // its bytes afterwards; nothing when there is none
  std::vector<std::string> holds;      // the folder's whole tree afterwards
  std::function<void()> in_game = {};  // done in the game's process before it saves
};

// Every path under the folder, a link followed by its target ("~" for the folder).
std::vector<std::string> tree(const fs::path& folder) {
  std::vector<std::string> paths;
  // The iterator does not step through links to folders by default, so a link gives one line and
  // what it leads to is not listed a second time.
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    std::string line = item.path().lexically_relative(folder).string();
    if (item.is_symlink()) {
      std::string target = fs::read_symlink(item.path()).string();
      // The folder's own path differs from run to run, so an absolute target inside it is
      // shortened: <folder>/shared/scores is listed as ~/shared/scores.
      if (target.starts_with(folder.string())) target.replace(0, folder.string().size(), "~");
      line += " -> " + target;
    }
    paths.push_back(line);
  }
  // Folders are read in no fixed order. The expected lists have to be written in the same byte
  // order, with capitals before small letters.
  std::sort(paths.begin(), paths.end());
  return paths;
}

struct HighScoreFileCases : ::testing::Test {
  testing::GameRig rig;

  // Each row's game is played in a child process, as `player` when one is given.
  void play(const std::vector<FileCase>& rows, const std::optional<testing::Player>& player) {
    int number = 0;
    for (const FileCase& row : rows) {
      SCOPED_TRACE(row.what);
      // A numbered folder for each case, so what one leaves behind cannot show up in the tree of
      // the next.
      const fs::path folder = rig.folder / ("case" + std::to_string(++number));
      fs::create_directory(folder);
      // Set after the folder is made, because the umask would trim the mode it is created with.
      // The player in the child may be another user and needs to write here.
      fs::permissions(folder, open_to_all);
      // Has to come after the folder is opened to all, since some cases shut it again.
      row.lay_out(folder);
      const auto enter = [&] {
        // Runs in the child, so a limit set here ends with that process.
        if (row.in_game) row.in_game();
        // Just this flag comes back from the child; the table itself is judged by its bytes on
        // disk.
        return enter_high_score(folder / "RORUDO.HST", {"Bob  (2026)", 20}).saved;
      };
      const testing::Outcome saved = testing::in_child(enter, player, folder);
      // Undoes what a case has shut, so that the checks can list and read everything. A folder is
      // opened to all before the iterator steps into it on its next increment, so even one without
      // read permission does not stop the walk. Links are left out because the change would act on
      // their targets.
      for (const auto& item : fs::recursive_directory_iterator(rig.folder))
        if (item.is_directory() && !item.is_symlink()) fs::permissions(item.path(), open_to_all);
      fs::permissions(folder, open_to_all);
      if (saved == testing::Outcome::hung) {
        ADD_FAILURE() << "the game still waited on its file after " << testing::child_seconds
                      << " s";
        // The checks below are passed over, as the folder tells nothing about a game that never
        // finished.
        continue;
      }
      if (saved == testing::Outcome::not_played) {
        ADD_FAILURE() << "no game could be played as " << (player ? player->uid : ::geteuid())
                      << ", or it ended abnormally";
        continue;
      }
      EXPECT_EQ(saved == testing::Outcome::yes, row.saved);
      // Null also for the FIFO, where reading the bytes would wait for a writer.
      if (row.table != nullptr) {
        EXPECT_EQ(read_bytes(folder / row.table_at), *row.table);
      }
      // The whole tree is compared, so a temporary file left behind or a link turned into a plain
      // file fails the case.
      EXPECT_EQ(tree(folder), row.holds);
    }
  }
};

void shared_table(const fs::path& folder, std::string_view text) {
  fs::create_directory(folder / "shared");
  write_bytes(folder / "shared" / "RORUDO.HST", text);
  // A relative target counts from the folder the link is in, so the link holds whatever the
  // working directory is.
  fs::create_symlink("shared/RORUDO.HST", folder / "RORUDO.HST");
}

TEST_F(HighScoreFileCases, LineEndsLinksAndLeftovers) {
  const std::vector<FileCase> rows = {
      {"a table with LF line ends",
       [](const fs::path& f) { write_bytes(f / "RORUDO.HST", with_line_ends(old_table, "\n")); },
       true, "RORUDO.HST", &new_table, {"RORUDO.HST"}},
      {"a table with CR line ends",
       [](const fs::path& f) { write_bytes(f / "RORUDO.HST", with_line_ends(old_table, "\r")); },
       true, "RORUDO.HST", &new_table, {"RORUDO.HST"}},
      {"a link to a table in another folder",
       [](const fs::path& f) { shared_table(f, old_table); },
       true, "shared/RORUDO.HST", &new_table,
       {"RORUDO.HST -> shared/RORUDO.HST", "shared", "shared/RORUDO.HST"}},
      {"a link to a link, the last one absolute",
       [](const fs::path& f) {
         fs::create_directory(f / "shared");
         write_bytes(f / "shared" / "scores", old_table);
         // This target is absolute and the next one relative, so one chain goes through both ways
         // of resolving a link.
         fs::create_symlink(f / "shared" / "scores", f / "shared" / "RORUDO.HST");
         fs::create_symlink("shared/RORUDO.HST", f / "RORUDO.HST");
       },
       true, "shared/scores", &new_table,
       {"RORUDO.HST -> shared/RORUDO.HST", "shared", "shared/RORUDO.HST -> ~/shared/scores",
        "shared/scores"}},
      {"a link to a table not made yet",
       [](const fs::path& f) {
         // The link leads nowhere until the save, which has to make the table at the link's target
         // and keep the link.
         fs::create_directory(f / "shared");
         fs::create_symlink("shared/RORUDO.HST", f / "RORUDO.HST");
       },
       true, "shared/RORUDO.HST", &first_table,
       {"RORUDO.HST -> shared/RORUDO.HST", "shared", "shared/RORUDO.HST"}},
      {"leftovers of saves stopped half-way, and files only like them",
       [](const fs::path& f) {
         write_bytes(f / "RORUDO.HST", old_table);
         // The first two names fit "<name>.tmp.<pid>.<n>" and must go. The others miss it by a
         // letter in a number, a part too few, something after the end, an empty number, another
         // table's name or another ending, and must stay.
         for (const char* name :
              {"RORUDO.HST.tmp.4242.0", "RORUDO.HST.tmp.7.99", "RORUDO.HST.tmp.12x.0",
               "RORUDO.HST.tmp.5", "RORUDO.HST.tmp.1.2.bak", "RORUDO.HST.tmp..1",
               "OTHER.tmp.1.2", "RORUDO.HST.lock"})
           write_bytes(f / name, old_table.substr(0, 30));
       },
       true, "RORUDO.HST", &new_table,
       {"OTHER.tmp.1.2", "RORUDO.HST", "RORUDO.HST.lock", "RORUDO.HST.tmp..1",
        "RORUDO.HST.tmp.1.2.bak", "RORUDO.HST.tmp.12x.0", "RORUDO.HST.tmp.5"}},
      {"leftovers beside a linked table",
       [](const fs::path& f) {
         shared_table(f, old_table);
         // It lies beside the real table and not beside the link, so it goes only if the clean-up
         // follows the link first.
         write_bytes(f / "shared" / "RORUDO.HST.tmp.31.0", "half a table");
       },
       true, "shared/RORUDO.HST", &new_table,
       {"RORUDO.HST -> shared/RORUDO.HST", "shared", "shared/RORUDO.HST"}},
  };
  play(rows, std::nullopt);
}

TEST_F(HighScoreFileCases, WhatThePlayerMayWrite) {
  // Permission bits do not hold root back, so under root these cases need a child that plays as
  // somebody else; without one they would prove nothing.
  if (!testing::as_player(rig.folder, [] { return true; }))
    GTEST_SKIP() << "running as root and no game can be played as the user nobody, so no "
                    "file is read-only to the tests";
  const auto table_with_mode = [](const fs::path& file, unsigned mode) {
    // Written before the mode is set: once it is 0444, an ordinary user could not open it for
    // writing.
    write_bytes(file, old_table);
    fs::permissions(file, static_cast<fs::perms>(mode));
  };
  const std::vector<FileCase> rows = {
      {"a read-only table",
       [&](const fs::path& f) { table_with_mode(f / "RORUDO.HST", 0444); },
       false, "RORUDO.HST", &old_table, {"RORUDO.HST"}},
      {"a read-only table behind a link",
       [&](const fs::path& f) {
         shared_table(f, old_table);
         // The open folder would let a new file be renamed over the table, so it is the table's
         // own mode that has to stop the save.
         fs::permissions(f / "shared", open_to_all);
         table_with_mode(f / "shared" / "RORUDO.HST", 0444);
       },
       false, "shared/RORUDO.HST", &old_table,
       {"RORUDO.HST -> shared/RORUDO.HST", "shared", "shared/RORUDO.HST"}},
      {"a writable table in a read-only folder",
       [&](const fs::path& f) {
         table_with_mode(f / "RORUDO.HST", 0666);
         // No temporary file can be made beside the table now, but the table itself can be
         // written, which leaves rewriting it in place.
         fs::permissions(f, read_only);
       },
       true, "RORUDO.HST", &new_table, {"RORUDO.HST"}},
      {"a writable table behind a link, in a read-only folder",
       [&](const fs::path& f) {
         shared_table(f, old_table);
         table_with_mode(f / "shared" / "RORUDO.HST", 0666);
         // The real table's folder is the one shut, while the link's folder stays open; the save
         // has to find the refusal there and rewrite the table in place.
         fs::permissions(f / "shared", read_only);
       },
       true, "shared/RORUDO.HST", &new_table,
       {"RORUDO.HST -> shared/RORUDO.HST", "shared", "shared/RORUDO.HST"}},
      {"a read-only table in a read-only folder",
       [&](const fs::path& f) {
         table_with_mode(f / "RORUDO.HST", 0444);
         // Neither way is left, a new file in the folder or writing to the table, so the old bytes
         // must stay as they are.
         fs::permissions(f, read_only);
       },
       false, "RORUDO.HST", &old_table, {"RORUDO.HST"}},
      {"no table in a read-only folder",
       [](const fs::path& f) { fs::permissions(f, read_only); },
       false, "RORUDO.HST", nullptr, {}},
      {"a writable table in a shared folder whose sticky bit keeps it from being replaced",
       [&](const fs::path& f) {
         table_with_mode(f / "RORUDO.HST", 0666);
         // Under the sticky bit a player who owns neither the table nor the folder can make a
         // temporary file but cannot rename it over the table, so the save has to fall back to
         // rewriting in place.
         fs::permissions(f, static_cast<fs::perms>(01777));
       },
       true, "RORUDO.HST", &new_table, {"RORUDO.HST"}},
      {"a table of empty name lines, rewritten in place longer",
       [&](const fs::path& f) {
         write_bytes(f / "RORUDO.HST", unnamed_table);
         fs::permissions(f / "RORUDO.HST", open_to_all);
         // With the folder shut, the table has to grow where it stands.
         fs::permissions(f, read_only);
       },
       true, "RORUDO.HST", &new_table, {"RORUDO.HST"}},
      {"a table rewritten in place longer on a disk too full for it",
       [&](const fs::path& f) {
         // The limit set in the child leaves 8 bytes to grow. Bob's entry alone needs 12 more than
         // the nameless filler it replaces, 11 for the name and one for the second digit, so the
         // save must fail with the old table still whole.
         write_bytes(f / "RORUDO.HST", unnamed_table);
         fs::permissions(f / "RORUDO.HST", open_to_all);
         fs::permissions(f, read_only);
       },
       false, "RORUDO.HST", &unnamed_table, {"RORUDO.HST"},
       [] { limit_file_size(unnamed_table.size() + 8); }},
      {"a FIFO in a folder the player may not read, so that the lock is taken on the table",
       [](const fs::path& f) {
         ::mkfifo((f / "RORUDO.HST").c_str(), 0666);
         // The player may enter the folder and make files in it but not open it for reading, so
         // the lock cannot be taken there. The table is tried instead, and opening a FIFO must not
         // wait for its other end.
         fs::permissions(f, static_cast<fs::perms>(0333));
       },
       false, "RORUDO.HST", nullptr, {"RORUDO.HST"}},
  };
  play(rows, testing::unprivileged_player());
}

TEST_F(HighScoreFileCases, ALinkToADeviceIsNeverReplacedByAPlainFile) {
  const fs::path device = rig.folder / "null";
  // The device is made in the rig's folder, so a save that went wrong would replace this one and
  // not the system's. Making one takes privileges, hence the skip.
  if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
    GTEST_SKIP() << testing::needs_root << "no device can be made here, and only root could "
                                           "replace one";
  fs::create_symlink("null", rig.game.high_score_file);
  EXPECT_FALSE(enter_high_score(rig.game.high_score_file, {"Bob  (2026)", 20}).saved);
  // A rename over the link's target would leave a plain file here, and a rename over the link
  // would leave one in its place; both have to be what they were.
  EXPECT_TRUE(fs::is_character_file(device));
  EXPECT_TRUE(fs::is_symlink(rig.game.high_score_file));
}

// A socket file under `path`, as a program serving on it leaves one.
bool make_socket(const fs::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address holds its path in a small fixed array. A path as long as the array leaves no room
  // for the closing zero, so this test has to stand before the strcpy.
  if (path.string().size() >= sizeof address.sun_path) return false;
  std::strcpy(address.sun_path, path.c_str());
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const bool made =
      socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  // Closing the socket does not remove the file that bind made, so the name stays with nobody
  // serving on it.
  if (socket >= 0) ::close(socket);
  return made;
}

TEST_F(HighScoreFileCases, WhatIsNoPlainFileIsNeitherWaitedOnNorReplaced) {
  // A terminal nobody types on: reading it would wait for a key for good.
  const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
  // The terminal's other side can be opened only once it is unlocked; otherwise the open itself
  // would fail and the case would pass without a read being at stake.
  ASSERT_TRUE(terminal >= 0 && ::grantpt(terminal) == 0 && ::unlockpt(terminal) == 0);
  // Copied at once, because ptsname may hand out a buffer that its next call overwrites.
  const std::string terminal_name = ::ptsname(terminal);
  const struct {
    std::string_view what;
    // False when the thing could not be made, which stops the test instead of judging an empty
    // folder.
    std::function<bool(const fs::path& folder)> make;  // RORUDO.HST and what it leads to
    fs::file_type type;                                  // what the name leads to
    std::vector<std::string> holds;
  } rows[] = {
      {"a FIFO", [](const fs::path& f) { return ::mkfifo((f / "RORUDO.HST").c_str(), 0666) == 0; },
       fs::file_type::fifo, {"RORUDO.HST"}},
      {"a link to a FIFO",
       [](const fs::path& f) {
         fs::create_symlink("pipe", f / "RORUDO.HST");
         return ::mkfifo((f / "pipe").c_str(), 0666) == 0;
       },
       fs::file_type::fifo, {"RORUDO.HST -> pipe", "pipe"}},
      {"a link to a terminal",
       [&](const fs::path& f) {
         fs::create_symlink(terminal_name, f / "RORUDO.HST");
         return true;
       },
       fs::file_type::character, {"RORUDO.HST -> " + terminal_name}},
      {"a link to a device that reads as empty",
       [](const fs::path& f) {
         // Reading it ends at once without an error, so judged by its bytes alone it would pass
         // for an empty table.
         fs::create_symlink("/dev/null", f / "RORUDO.HST");
         return true;
       },
       fs::file_type::character, {"RORUDO.HST -> /dev/null"}},
      {"a socket", [](const fs::path& f) { return make_socket(f / "RORUDO.HST"); },
       fs::file_type::socket, {"RORUDO.HST"}},
      {"a folder", [](const fs::path& f) { return fs::create_directory(f / "RORUDO.HST"); },
       fs::file_type::directory, {"RORUDO.HST"}},
  };
  int number = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const fs::path folder = rig.folder / ("thing" + std::to_string(++number));
    fs::create_directory(folder);
    ASSERT_TRUE(row.make(folder));
    const fs::path file = folder / "RORUDO.HST";
    // Done in a child, so that a read that waits is reported as a failure instead of holding up
    // the whole test run.
    EXPECT_EQ(testing::in_child(
                  [&] { return read_high_score_file(file).status == FileStatus::unreadable; }),
              testing::Outcome::yes)
        << "it was read as a table, or the reading waited";
    // The game still gets its table, with its entry counted as the first game.
    EXPECT_EQ(testing::in_child([&] {
                // Nothing could be read, so the count starts from none and becomes 1, and Bob's
                // entry stands above the fillers.
                const RecordedResult result = enter_high_score(file, {"Bob  (2026)", 20});
                return !result.saved && result.table.games_recorded == 1 &&
                       result.table.entries[0].entry_name == "Bob  (2026)";
              }),
              testing::Outcome::yes)
        << "it was saved, the table lacks the game's entry, or the game waited";
    // This follows a link to what it leads to; the tree compared next shows that the link itself
    // is still there.
    EXPECT_EQ(fs::status(file).type(), row.type);
    EXPECT_EQ(tree(folder), row.holds);
  }
  ::close(terminal);
}

// Two players of the group "games", each with a group of his own as well. The numbers need
// no accounts.
constexpr gid_t games_group = 64000;
// The two share only the games group, so Bob reaches a table of Ann's through its group
// permissions and not as its owner.
const testing::Player ann{.uid = 64001, .gid = 64001, .groups = {games_group}};
const testing::Player bob{.uid = 64002, .gid = 64002, .groups = {games_group}};

constexpr std::string_view not_root =
    "the tests do not run as root, so no game can be played as another user and no file "
    "made in another user's name";

TEST_F(HighScoreFileCases, AGroupSharedTableStaysTheGroupsWhoeverOfItSaves) {
  if (::geteuid() != 0) GTEST_SKIP() << testing::needs_root << not_root;
  const fs::path folder = rig.folder / "shared";
  fs::create_directory(folder);
  ASSERT_EQ(::chown(folder.c_str(), ann.uid, games_group), 0);
  fs::permissions(folder, static_cast<fs::perms>(0775));
  const fs::path file = folder / "RORUDO.HST";
  write_bytes(file, old_table);
  // Bob can make a new file in this folder, but only root can give a file to Ann, so his save has
  // to rewrite the table in place to keep its owner.
  ASSERT_EQ(::chown(file.c_str(), ann.uid, games_group), 0);
  fs::permissions(file, static_cast<fs::perms>(0664));

  // The owner, another player of the group, the owner again, and the administrator.
  const struct {
    std::optional<testing::Player> player;
    std::string entry;  // scoring less than every entry before it
  } rows[] = {{bob, "Bob  (2026)\r\n 28 \r\n"},
              {ann, "Cy  (2026)\r\n 26 \r\n"},
              {bob, "Dee  (2026)\r\n 24 \r\n"},
              {std::nullopt, "Ed  (2026)\r\n 22 \r\n"}};
  std::string entries = "Ann  (2025)\r\n 30 \r\n";
  int games = 1;
  for (const auto& row : rows) {
    // The expected lines also supply the arguments: the name stands before the first line end and
    // the score behind it, so Bob's row gives "Bob  (2026)" and 28.
    const std::string name = row.entry.substr(0, row.entry.find("\r\n"));
    SCOPED_TRACE(name + (row.player ? " as " + std::to_string(row.player->uid) : " as root"));
    const float score = std::stof(row.entry.substr(row.entry.find("\r\n") + 2));
    const auto enter = [&] {
      ::umask(077);  // the player's own files are private: the table stays as it was
      return enter_high_score(file, {name, score}).saved;
    };
    // Stops the test at the first save that fails, since the count and the entries expected of the
    // later rows build on it.
    ASSERT_EQ(testing::in_child(enter, row.player, folder), testing::Outcome::yes);
    // Adding at the end keeps the table's order, because the scores fall from row to row.
    entries += row.entry;
    ++games;
    // Ann's earlier game is counted too, so the number of games is also the number of real
    // entries: after Bob's it is 2, with 18 fillers behind them.
    EXPECT_EQ(read_bytes(file), " " + std::to_string(games) + " \r\n" + entries +
                                    repeat(filler_lines, high_score_count - games));
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    // A new file belongs to whoever made it, so a replacement by root that did not pass on the
    // owner and group would show here.
    EXPECT_EQ(after.st_uid, ann.uid);
    EXPECT_EQ(after.st_gid, games_group);
    // The mask drops the file type bits. Under the umask of 077 a new file would lose the group's
    // permissions unless the save sets the old mode itself.
    EXPECT_EQ(after.st_mode & 07777, 0664u);
    EXPECT_EQ(tree(folder), std::vector<std::string>{"RORUDO.HST"});
  }
}

TEST_F(HighScoreFileCases, ALinkIsFollowedOnlyWhereThePlayerOrRootMadeIt) {
  if (::geteuid() != 0) GTEST_SKIP() << testing::needs_root << not_root;
  // The player's own table, which a link planted by another user would have overwritten.
  const auto players_table = [](const fs::path& f) {
    write_bytes(f / "mine", old_table);
    ::chown((f / "mine").c_str(), ann.uid, ann.gid);
  };
  const auto link_of = [](const testing::Player& owner, std::string_view target,
                          const fs::path& link) {
    // Made by root and then handed over with lchown, which changes the link itself; chown would
    // follow it and change the table's owner.
    fs::create_symlink(target, link);
    ::lchown(link.c_str(), owner.uid, owner.gid);
  };
  const std::vector<FileCase> rows = {
      {"another user's link to the player's table",
       [&](const fs::path& f) {
         // Ann owns the target and could write it herself, so the link's owner is all that speaks
         // against the save.
         players_table(f);
         link_of(bob, "mine", f / "RORUDO.HST");
       },
       false, "mine", &old_table, {"RORUDO.HST -> mine", "mine"}},
      {"the player's own link to his table",
       [&](const fs::path& f) {
         players_table(f);
         link_of(ann, "mine", f / "RORUDO.HST");
       },
       true, "mine", &new_table, {"RORUDO.HST -> mine", "mine"}},
      {"root's link to the player's table",
       [&](const fs::path& f) {
         players_table(f);
         // Not handed over to anyone: the test runs as root, so the link is root's.
         fs::create_symlink("mine", f / "RORUDO.HST");
       },
       true, "mine", &new_table, {"RORUDO.HST -> mine", "mine"}},
      {"the player's link to another user's link to his table",
       [&](const fs::path& f) {
         players_table(f);
         // The chain starts with Ann's own link and Bob's comes second, so checking only the first
         // link would let this one through.
         link_of(bob, "mine", f / "between");
         link_of(ann, "between", f / "RORUDO.HST");
       },
       false, "mine", &old_table, {"RORUDO.HST -> between", "between -> mine", "mine"}},
      {"a second name for a file of the group's, which the player may write but not own",
       [&](const fs::path& f) {
         write_bytes(f / "theirs", old_table);
         ::chown((f / "theirs").c_str(), bob.uid, games_group);
         fs::permissions(f / "theirs", static_cast<fs::perms>(0664));
         // Neither way of saving fits. Ann cannot give a new file Bob's ownership, and rewriting
         // in place would also change the file under its other name, so the table has to stay as
         // it was.
         fs::create_hard_link(f / "theirs", f / "RORUDO.HST");
       },
       false, "theirs", &old_table, {"RORUDO.HST", "theirs"}},
      {"another user's link to a table not made yet",
       [&](const fs::path& f) { link_of(bob, "made", f / "RORUDO.HST"); },
       false, "made", nullptr, {"RORUDO.HST -> made"}},
  };
  // Ann plays every row, so her own links and root's are followed and Bob's are refused.
  play(rows, ann);
}

}  // namespace
}  // namespace vorn
