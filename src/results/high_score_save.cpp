#include <cerrno>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "results/file_attributes.h"
#include "results/file_items.h"
#include "results/high_score_file.h"
#include "results/temporary_names.h"

namespace vorn {

namespace {

constexpr int name_attempts = 100;  // temporary names tried before giving up

// Writes `text` at `offset` on; the file's own position does not move.
bool write_all_at(int descriptor, std::string_view text, off_t offset) {
  while (!text.empty()) {
    const ssize_t written = ::pwrite(descriptor, text.data(), text.size(), offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return true;
}

// A fresh file beside the table; O_EXCL makes the name ours even when others write too, and
// O_NOFOLLOW keeps a link planted under the name from being written through. Until it has
// taken on the old table's owner and permissions it is the player's alone.
Descriptor create_temporary(const TablePlace& place, bool replacing, std::string& temporary) {
  const std::string stem = temporary_stem(place.name) + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < name_attempts; ++attempt) {
    temporary = stem + std::to_string(attempt);
    Descriptor made(::openat(place.folder.get(), temporary.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                             replacing ? 0600 : 0666));
    if (made || errno != EEXIST) return made;
  }
  errno = EEXIST;
  return Descriptor();
}

// Makes the rename itself last through a crash; a folder that refuses is no failure.
void flush_folder(const TablePlace& place) {
  const Descriptor folder(::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder) ::fsync(folder.get());
}

bool refused(int error) { return error == EACCES || error == EPERM; }

// The disk or the player's quota has no room for a second copy of the table; the old one's
// own room still takes the new table.
bool no_room(int error) { return error == ENOSPC || error == EDQUOT; }

enum class Replaced { yes, failed, refused };

struct OldFile {
  const Descriptor& descriptor;
  const struct stat& about;
};

bool same_owner_and_mode(const struct stat& one, const struct stat& other) {
  return one.st_uid == other.st_uid && one.st_gid == other.st_gid &&
         (one.st_mode & 07777) == (other.st_mode & 07777);
}

// Gives the new file the old one's owner, group, mode, access list and other attributes, so
// a table shared by a group or by a list stays theirs whoever saves it. False where the
// player may not give it them all.
bool take_on_old_file(const Descriptor& made, const OldFile& old) {
  struct stat now {};
  if (::fstat(made.get(), &now) != 0) return false;
  if ((now.st_uid != old.about.st_uid || now.st_gid != old.about.st_gid) &&
      ::fchown(made.get(), old.about.st_uid, old.about.st_gid) != 0)
    return false;
  if (!take_on_attributes(old.descriptor.get(), made.get())) return false;
  // The mode after the owner, since a change of owner clears the set-id bits; a set-group
  // bit the player may not set is dropped without a word, hence the look afterwards.
  return ::fchmod(made.get(), old.about.st_mode & 07777) == 0 && ::fstat(made.get(), &now) == 0 &&
         same_owner_and_mode(now, old.about) && same_access_list(old.descriptor.get(), made.get());
}

Replaced replace_through_temporary(const TablePlace& place, std::string_view text,
                                   const OldFile* old) {
  std::string temporary;
  Descriptor made = create_temporary(place, old != nullptr, temporary);
  if (!made) {
    // Every name taken (planted, in a shared folder) is no reason to give up the save.
    const int error = errno;
    return refused(error) || no_room(error) || error == EEXIST ? Replaced::refused
                                                               : Replaced::failed;
  }
  const auto remove_temporary = [&] { ::unlinkat(place.folder.get(), temporary.c_str(), 0); };
  if (old != nullptr && !take_on_old_file(made, *old)) {
    made.close();
    remove_temporary();
    return Replaced::refused;
  }
  int error = 0;
  if (!write_all_at(made.get(), text, 0) || ::fsync(made.get()) != 0) error = errno;
  if (!made.close() && error == 0) error = errno;
  if (error == 0) {
    if (::renameat(place.folder.get(), temporary.c_str(), place.folder.get(),
                   place.name.c_str()) == 0) {
      flush_folder(place);
      return Replaced::yes;
    }
    error = errno;
  }
  remove_temporary();
  // A folder with the sticky bit keeps others' files from being renamed over.
  return refused(error) || no_room(error) ? Replaced::refused : Replaced::failed;
}

// Rewrites the table so that a game stopped at any moment leaves the old table or the
// new one. A longer table first grows the file by end-of-file marks, which reading stops
// at, so a full disk is met before the old table is touched. Then the whole new text goes
// over the old from the start in one write, and the file is cut to its length; until
// then, what stands after the new table's 41 lines is never read. The system finishes a
// write of one page whatever signal comes; a table of longer names than fit in a page
// (over 4 KB, where a usual one is about 1 KB) can be cut short by a kill -9 mid-write.
bool rewrite_in_place(int descriptor, std::string_view text, off_t old_size) {
  const auto size = static_cast<off_t>(text.size());
  if (size > old_size) {
    const std::string marks(static_cast<std::size_t>(size - old_size), end_of_file_mark);
    if (!write_all_at(descriptor, marks, old_size)) {
      ::ftruncate(descriptor, old_size);
      return false;
    }
  }
  return write_all_at(descriptor, text, 0) && ::ftruncate(descriptor, size) == 0 &&
         ::fsync(descriptor) == 0;
}

}  // namespace

bool save_high_scores(const TablePlace& place, const HighScoreTable& table) {
  const std::string text = format_high_scores(table);
  // The table's own permission decides, not only the folder's: opened for writing it
  // proves the player may write it, and it is the way to rewrite it in place. A device or
  // a pipe is never replaced by a plain file.
  struct stat about {};
  const Descriptor existing = open_plain_file(place, O_WRONLY, &about);
  if (!existing && errno != ENOENT) return false;
  const OldFile old{.descriptor = existing, .about = about};
  const Replaced replaced = replace_through_temporary(place, text, existing ? &old : nullptr);
  if (replaced == Replaced::yes) return true;
  // A file of other names besides may be someone's file that another user linked here;
  // rewritten in place, it would change under all of them.
  return replaced == Replaced::refused && existing && about.st_nlink == 1 &&
         rewrite_in_place(existing.get(), text, about.st_size);
}

bool save_high_scores(const std::filesystem::path& file, const HighScoreTable& table) {
  const std::optional<TablePlace> place = find_table(file);
  return place && save_high_scores(*place, table);
}

}  // namespace vorn
