#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "results/high_score_file.h"

namespace vorn {

namespace {

constexpr int most_links = 40;  // as many as the system itself follows

// Another user's link may have been planted to make the player's game overwrite one of the
// player's own files; root's and the player's own links are where he keeps his table.
bool trusted_link(const struct stat& link) {
  return link.st_uid == ::geteuid() || link.st_uid == 0;
}

}  // namespace

std::filesystem::path folder_of(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

std::optional<std::filesystem::path> table_behind_links(const std::filesystem::path& file) {
  std::filesystem::path at = file;
  for (int hop = 0; hop < most_links; ++hop) {
    struct stat about {};
    if (::lstat(at.c_str(), &about) != 0 || !S_ISLNK(about.st_mode)) return at;
    if (!trusted_link(about)) return std::nullopt;
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(at, error);
    if (error) return std::nullopt;
    // A relative link is relative to the folder the link is in.
    at = target.is_absolute() ? target : folder_of(at) / target;
  }
  return std::nullopt;  // a loop
}

int open_plain_file(const std::filesystem::path& file, int access, struct stat* about) {
  struct stat seen {};
  if (::lstat(file.c_str(), &seen) != 0) return -1;
  // A FIFO, a device or a socket is not even opened: opening one may wait for good, or
  // do what the device does when opened.
  if (!S_ISREG(seen.st_mode)) {
    errno = S_ISLNK(seen.st_mode) ? ELOOP : ENXIO;
    return -1;
  }
  // It may have been swapped for something else since: opened so that nothing waits and
  // no terminal becomes the game's, then looked at again.
  const int descriptor =
      ::open(file.c_str(), access | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) return -1;
  struct stat opened {};
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode) || flags < 0 ||
      ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(descriptor);
    errno = ENXIO;
    return -1;
  }
  if (about != nullptr) *about = opened;
  return descriptor;
}

}  // namespace vorn
