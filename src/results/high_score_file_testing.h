#pragma once
// What the tests of the high-score file share: bytes on disk, the lines of a table, and
// a player without the administrator's rights over files.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vorn::testing {

inline constexpr std::string_view filler_lines = "Dr.Vorn  (1993)\r\n 0 \r\n";

inline std::string repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

inline std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void write_bytes(const std::filesystem::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Runs `act` as a player: in a child process as the user nobody when the tests run as
// root, who may write any file, else right here. Its result, or nothing when no such
// child could be made or it could not reach `folder`.
inline std::optional<bool> as_player(const std::filesystem::path& folder,
                                     const std::function<bool()>& act) {
  if (::geteuid() != 0) return act();
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    constexpr uid_t nobody = 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
      ::_exit(2);
    if (::access(folder.c_str(), R_OK | X_OK) != 0) ::_exit(3);
    try {
      ::_exit(act() ? 1 : 0);
    } catch (...) {
      ::_exit(4);
    }
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return std::nullopt;
  return WEXITSTATUS(status) == 1;
}

}  // namespace vorn::testing
