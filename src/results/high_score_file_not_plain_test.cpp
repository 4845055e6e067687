// A high-score file that is no plain file (a FIFO, a terminal, a device, a socket, a
// folder): the game neither waits on it nor replaces it, and still shows its table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "testing/high_score_file_cases.h"
#include "testing/skips.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

using testing::HighScoreFileCases;
using testing::tree;

TEST_F(HighScoreFileCases, ALinkToADeviceIsNeverReplacedByAPlainFile) {
  const fs::path device = rig.folder / "null";
  if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
    GTEST_SKIP() << testing::needs_root << "no device can be made here, and only root could "
                                           "replace one";
  fs::create_symlink("null", rig.game.high_score_file);
  EXPECT_FALSE(enter_high_score(rig.game.high_score_file, {"Bob  (2026)", 20}).saved);
  EXPECT_TRUE(fs::is_character_file(device));
  EXPECT_TRUE(fs::is_symlink(rig.game.high_score_file));
}

// A socket file under `path`, as a program serving on it leaves one.
bool make_socket(const fs::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.string().size() >= sizeof address.sun_path) return false;
  std::strcpy(address.sun_path, path.c_str());
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const bool made =
      socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (socket >= 0) ::close(socket);
  return made;
}

TEST_F(HighScoreFileCases, WhatIsNoPlainFileIsNeitherWaitedOnNorReplaced) {
  // A terminal nobody types on: reading it would wait for a key for good.
  const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_TRUE(terminal >= 0 && ::grantpt(terminal) == 0 && ::unlockpt(terminal) == 0);
  const std::string terminal_name = ::ptsname(terminal);
  const struct {
    std::string_view what;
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
    EXPECT_EQ(testing::in_child(
                  [&] { return read_high_score_file(file).status == FileStatus::unreadable; }),
              testing::Outcome::yes)
        << "it was read as a table, or the reading waited";
    // The game still gets its table, with its entry counted as the first game.
    EXPECT_EQ(testing::in_child([&] {
                const RecordedResult result = enter_high_score(file, {"Bob  (2026)", 20});
                return !result.saved && result.table.games_recorded == 1 &&
                       result.table.entries[0].entry_name == "Bob  (2026)";
              }),
              testing::Outcome::yes)
        << "it was saved, the table lacks the game's entry, or the game waited";
    EXPECT_EQ(fs::status(file).type(), row.type);
    EXPECT_EQ(tree(folder), row.holds);
  }
  ::close(terminal);
}

}  // namespace
}  // namespace vorn
