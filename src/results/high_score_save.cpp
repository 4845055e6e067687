#include <cctype>
#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "results/file_items.h"
#include "results/high_score_file.h"

namespace vorn {

namespace {

constexpr int name_attempts = 100;  // temporary names tried before giving up

std::string temporary_stem(const std::filesystem::path& table) {
  return table.filename().string() + ".tmp.";
}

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

// A fresh file beside `table`; O_EXCL makes the name ours even when others write too.
int create_temporary(const std::filesystem::path& table, std::filesystem::path& temporary) {
  const std::string stem = temporary_stem(table) + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < name_attempts; ++attempt) {
    temporary = folder_of(table) / (stem + std::to_string(attempt));
    // O_EXCL and O_NOFOLLOW: a link planted under the name is never written through.
    const int descriptor = ::open(temporary.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  errno = EEXIST;
  return -1;
}

// Makes the rename itself last through a crash; a folder that refuses is no failure.
void flush_folder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

bool refused(int error) { return error == EACCES || error == EPERM; }

enum class Replaced { yes, failed, refused };

bool same_owner_and_mode(const struct stat& one, const struct stat& other) {
  return one.st_uid == other.st_uid && one.st_gid == other.st_gid &&
         (one.st_mode & 07777) == (other.st_mode & 07777);
}

// Gives the new file the old one's owner, group and mode, so a table shared by a group
// stays the group's whoever saves it. False where the player may not give it them.
bool take_on_owner_and_mode(int descriptor, const struct stat& old_file) {
  struct stat made {};
  if (::fstat(descriptor, &made) != 0) return false;
  if ((made.st_uid != old_file.st_uid || made.st_gid != old_file.st_gid) &&
      ::fchown(descriptor, old_file.st_uid, old_file.st_gid) != 0)
    return false;
  // The mode after the owner, since a change of owner clears the set-id bits; a set-group
  // bit the player may not set is dropped without a word, hence the look afterwards.
  return ::fchmod(descriptor, old_file.st_mode & 07777) == 0 && ::fstat(descriptor, &made) == 0 &&
         same_owner_and_mode(made, old_file);
}

Replaced replace_through_temporary(const std::filesystem::path& table, std::string_view text,
                                   const struct stat* old_file) {
  std::filesystem::path temporary;
  const int descriptor = create_temporary(table, temporary);
  if (descriptor < 0) return refused(errno) ? Replaced::refused : Replaced::failed;
  if (old_file != nullptr && !take_on_owner_and_mode(descriptor, *old_file)) {
    ::close(descriptor);
    ::unlink(temporary.c_str());
    return Replaced::refused;
  }
  bool written = write_all_at(descriptor, text, 0) && ::fsync(descriptor) == 0;
  written = ::close(descriptor) == 0 && written;
  if (written && ::rename(temporary.c_str(), table.c_str()) == 0) {
    flush_folder(folder_of(table));
    return Replaced::yes;
  }
  const int error = errno;
  ::unlink(temporary.c_str());
  // A folder with the sticky bit keeps others' files from being renamed over.
  return written && refused(error) ? Replaced::refused : Replaced::failed;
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

bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// "<stem><pid>.<n>", as create_temporary names them.
bool is_unfinished_save(std::string_view name, std::string_view stem) {
  if (!name.starts_with(stem)) return false;
  name.remove_prefix(stem.size());
  const std::size_t dot = name.find('.');
  return dot != std::string_view::npos && all_digits(name.substr(0, dot)) &&
         all_digits(name.substr(dot + 1));
}

}  // namespace

bool save_high_scores(const std::filesystem::path& file, const HighScoreTable& table) {
  const std::optional<std::filesystem::path> real = table_behind_links(file);
  if (!real) return false;
  const std::string text = format_high_scores(table);
  // The table's own permission decides, not only the folder's: opened for writing it
  // proves the player may write it, and it is the way to rewrite it in place. A device or
  // a pipe is never replaced by a plain file.
  struct stat old_file {};
  const int existing = open_plain_file(*real, O_WRONLY, &old_file);
  if (existing < 0 && errno != ENOENT) return false;
  const Replaced replaced =
      replace_through_temporary(*real, text, existing >= 0 ? &old_file : nullptr);
  bool saved = replaced == Replaced::yes;
  // A file of other names besides may be someone's file that another user linked here;
  // rewritten in place, it would change under all of them.
  if (replaced == Replaced::refused && existing >= 0 && old_file.st_nlink == 1)
    saved = rewrite_in_place(existing, text, old_file.st_size);
  if (existing >= 0) ::close(existing);
  return saved;
}

void remove_unfinished_saves(const std::filesystem::path& file) {
  const std::optional<std::filesystem::path> real = table_behind_links(file);
  if (!real) return;
  const std::string stem = temporary_stem(*real);
  std::error_code error;
  std::filesystem::directory_iterator items(folder_of(*real), error);
  for (; !error && items != std::filesystem::directory_iterator(); items.increment(error)) {
    const std::string name = items->path().filename().string();
    if (is_unfinished_save(name, stem)) ::unlink(items->path().c_str());
  }
}

}  // namespace vorn
