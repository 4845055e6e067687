#include <cctype>
#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "results/high_score_file.h"

namespace vorn {

namespace {

constexpr int name_attempts = 100;  // temporary names tried before giving up

std::string temporary_stem(const std::filesystem::path& table) {
  return table.filename().string() + ".tmp.";
}

bool write_all(int descriptor, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(descriptor, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A fresh file beside `table`; O_EXCL makes the name ours even when others write too.
int create_temporary(const std::filesystem::path& table, std::filesystem::path& temporary) {
  const std::string stem = temporary_stem(table) + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < name_attempts; ++attempt) {
    temporary = folder_of(table) / (stem + std::to_string(attempt));
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

Replaced replace_through_temporary(const std::filesystem::path& table, std::string_view text,
                                   const struct stat* old_file) {
  std::filesystem::path temporary;
  const int descriptor = create_temporary(table, temporary);
  if (descriptor < 0) return refused(errno) ? Replaced::refused : Replaced::failed;
  // The new file keeps the permissions the player gave the old one.
  if (old_file != nullptr) ::fchmod(descriptor, old_file->st_mode & 07777);
  bool written = write_all(descriptor, text) && ::fsync(descriptor) == 0;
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

// Written whole from the start, then cut to length, so a longer old table leaves no tail.
bool rewrite_in_place(int descriptor, std::string_view text) {
  if (::lseek(descriptor, 0, SEEK_SET) != 0 || !write_all(descriptor, text)) return false;
  return ::ftruncate(descriptor, static_cast<off_t>(text.size())) == 0 &&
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
  const std::filesystem::path real = table_behind_links(file);
  const std::string text = format_high_scores(table);
  // The table's own permission decides, not only the folder's: opened for writing it
  // proves the player may write it, and it is the way to rewrite it in place.
  const int existing = ::open(real.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (existing < 0 && errno != ENOENT) return false;
  struct stat old_file {};
  if (existing >= 0 && (::fstat(existing, &old_file) != 0 || !S_ISREG(old_file.st_mode))) {
    ::close(existing);  // a device or a pipe is never replaced by a plain file
    return false;
  }
  const Replaced replaced =
      replace_through_temporary(real, text, existing >= 0 ? &old_file : nullptr);
  bool saved = replaced == Replaced::yes;
  if (replaced == Replaced::refused && existing >= 0) saved = rewrite_in_place(existing, text);
  if (existing >= 0) ::close(existing);
  return saved;
}

void remove_unfinished_saves(const std::filesystem::path& file) {
  const std::filesystem::path real = table_behind_links(file);
  const std::string stem = temporary_stem(real);
  std::error_code error;
  std::filesystem::directory_iterator items(folder_of(real), error);
  for (; !error && items != std::filesystem::directory_iterator(); items.increment(error)) {
    const std::string name = items->path().filename().string();
    if (is_unfinished_save(name, stem)) ::unlink(items->path().c_str());
  }
}

}  // namespace vorn
