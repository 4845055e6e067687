#include <cerrno>
#include <climits>
#include <deque>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "results/table_place.h"

namespace vorn {

namespace {

// Root's and the player's own links are where he keeps his table.
bool trusted_link(const struct stat& link) {
  return link.st_uid == ::geteuid() || link.st_uid == 0;
}

// A folder to look into; O_PATH asks only for the right to pass through it.
Descriptor open_folder(int at, const char* name) {
  return Descriptor(::openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// Puts the parts of `path` in front of those still to follow. A path that ends in a
// separator names its last folder itself.
void put_first(std::deque<std::string>& parts, const std::filesystem::path& path) {
  std::vector<std::string> these;
  for (const std::filesystem::path& part : path.relative_path()) these.push_back(part.string());
  if (!these.empty() && these.back().empty()) these.back() = ".";
  parts.insert(parts.begin(), these.begin(), these.end());
}

// What the link opened as `link` says, read through the descriptor so that it is the very
// link whose owner was looked at. Empty where it cannot be read.
std::string link_target(const Descriptor& link) {
  char target[PATH_MAX];
  const ssize_t length = ::readlinkat(link.get(), "", target, sizeof target);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) return {};
  return std::string(target, static_cast<std::size_t>(length));
}

TablePlace place_in(Descriptor folder, std::string name) {
  return {.folder = std::move(folder), .name = std::move(name)};
}

}  // namespace

std::optional<TablePlace> find_table(const std::filesystem::path& file) {
  std::deque<std::string> parts;
  put_first(parts, file);
  Descriptor folder = open_folder(AT_FDCWD, file.is_absolute() ? "/" : ".");
  int links = 0;
  while (folder) {
    if (parts.empty()) return place_in(std::move(folder), ".");
    const std::string part = std::move(parts.front());
    parts.pop_front();
    const bool last = parts.empty();
    if (part.empty() || (part == "." && !last)) continue;
    if (last && (part == "." || part == "..")) return place_in(std::move(folder), part);
    if (part == "..") {  // never a link
      folder = open_folder(folder.get(), "..");
      continue;
    }
    // O_PATH with O_NOFOLLOW opens a link itself, and whatever else without waiting on it.
    Descriptor item(::openat(folder.get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat about {};
    if (!item) {
      if (errno == ENOENT && last) return place_in(std::move(folder), part);  // not made yet
      return std::nullopt;
    }
    if (::fstat(item.get(), &about) != 0) return std::nullopt;
    if (S_ISLNK(about.st_mode)) {
      if (!trusted_link(about) || ++links > most_links) {
        errno = ELOOP;
        return std::nullopt;
      }
      const std::string target = link_target(item);
      if (target.empty()) return std::nullopt;
      // A relative link goes on from the folder the link is in.
      if (target.front() == '/') folder = open_folder(AT_FDCWD, "/");
      put_first(parts, target);
      continue;
    }
    if (last) return place_in(std::move(folder), part);
    if (!S_ISDIR(about.st_mode)) {
      errno = ENOTDIR;
      return std::nullopt;
    }
    folder = std::move(item);
  }
  return std::nullopt;
}

Descriptor open_plain_file(const TablePlace& place, int access, struct stat* about) {
  struct stat seen {};
  if (::fstatat(place.folder.get(), place.name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0)
    return Descriptor();
  // A FIFO, a device or a socket is not even opened: opening one may wait for good, or
  // do what the device does when opened.
  if (!S_ISREG(seen.st_mode)) {
    errno = S_ISLNK(seen.st_mode) ? ELOOP : ENXIO;
    return Descriptor();
  }
  // It may have been swapped for something else since: opened so that nothing waits and
  // no terminal becomes the game's, then looked at again.
  Descriptor opened(::openat(place.folder.get(), place.name.c_str(),
                             access | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
  if (!opened) return opened;
  struct stat now {};
  const int flags = ::fcntl(opened.get(), F_GETFL);
  if (::fstat(opened.get(), &now) != 0 || !S_ISREG(now.st_mode) || flags < 0 ||
      ::fcntl(opened.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    errno = ENXIO;
    return Descriptor();
  }
  if (about != nullptr) *about = now;
  return opened;
}

}  // namespace vorn
