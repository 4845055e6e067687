#pragma once
// What the tests of the high-score file share: bytes on disk, the lines of a table, what a
// folder holds, and games played in a child process, as other players and with a limit on
// how long they may take.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testing/files.h"

namespace vorn::testing {

inline constexpr std::string_view filler_lines = "Dr.Vorn  (1993)\r\n 0 \r\n";

inline std::string repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The bytes on disk; none for no file.
inline std::string read_bytes(const std::filesystem::path& path) {
  return read_whole_file(path).value_or("");
}

inline void write_bytes(const std::filesystem::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A table of one game with Ann on top, as a game leaves it.
inline const std::string one_game_table =
    " 1 \r\nAnn  (2025)\r\n 30 \r\n" + repeat(filler_lines, 19);

// Every path under the folder, a link followed by its target ("~" for the folder).
inline std::vector<std::string> tree(const std::filesystem::path& folder) {
  std::vector<std::string> paths;
  for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
    std::string line = item.path().lexically_relative(folder).string();
    if (item.is_symlink()) {
      std::string target = std::filesystem::read_symlink(item.path()).string();
      if (target.starts_with(folder.string())) target.replace(0, folder.string().size(), "~");
      line += " -> " + target;
    }
    paths.push_back(line);
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// A player by numbers alone: no account is needed to play as one.
struct Player {
  uid_t uid;
  gid_t gid;
  std::vector<gid_t> groups;  // the groups besides `gid`
};

inline constexpr uid_t nobody = 65534;

// How a game played in a child process came out.
enum class Outcome { yes, no, hung, not_played };

inline std::ostream& operator<<(std::ostream& out, Outcome outcome) {
  constexpr const char* names[] = {"yes", "no", "hung", "not played"};
  return out << names[static_cast<int>(outcome)];
}

// A game in a child that has not ended by then waits on something for good.
inline constexpr unsigned child_seconds = 60;

// A child's exit statuses for its result, apart from the 1 a sanitizer ends a child with.
inline constexpr int child_yes = 10;
inline constexpr int child_no = 11;

// Runs `act` in a child process, as `player` when one is given (which needs root) and able
// to reach `folder`. Its result; `hung` when it was still running after child_seconds;
// `not_played` when no such child could be made, it could not reach the folder, or it
// ended some other way (a crash, a sanitizer's report).
inline Outcome in_child(const std::function<bool()>& act,
                        const std::optional<Player>& player = std::nullopt,
                        const std::filesystem::path& folder = ".") {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return Outcome::not_played;
  if (child == 0) {
    std::signal(SIGALRM, SIG_DFL);
    ::alarm(child_seconds);
    if (player && (::setgroups(player->groups.size(), player->groups.data()) != 0 ||
                   ::setgid(player->gid) != 0 || ::setuid(player->uid) != 0))
      ::_exit(2);
    if (::access(folder.c_str(), X_OK) != 0) ::_exit(3);
    try {
      ::_exit(act() ? child_yes : child_no);
    } catch (...) {
      ::_exit(4);
    }
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return Outcome::not_played;
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return Outcome::hung;
  if (WIFEXITED(status) && WEXITSTATUS(status) == child_yes) return Outcome::yes;
  if (WIFEXITED(status) && WEXITSTATUS(status) == child_no) return Outcome::no;
  return Outcome::not_played;
}

// The player without the administrator's rights over files: the user nobody when the
// tests run as root, who may write any file, else the tests' own user.
inline std::optional<Player> unprivileged_player() {
  if (::geteuid() != 0) return std::nullopt;
  return Player{.uid = nobody, .gid = nobody, .groups = {}};
}

// Runs `act` as the unprivileged player; its result, or nothing when it could not be
// played so.
inline std::optional<bool> as_player(const std::filesystem::path& folder,
                                     const std::function<bool()>& act) {
  const Outcome outcome = in_child(act, unprivileged_player(), folder);
  if (outcome == Outcome::yes || outcome == Outcome::no) return outcome == Outcome::yes;
  return std::nullopt;
}

}  // namespace vorn::testing
