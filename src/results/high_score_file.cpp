#include "results/high_score_file.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorn {

namespace {

constexpr int name_attempts = 100;  // temporary names tried before giving up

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

std::filesystem::path folder_of(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// A fresh file beside `file`; O_EXCL makes the name ours even when others write too.
int create_temporary(const std::filesystem::path& file, std::filesystem::path& temporary) {
  const std::string stem = file.filename().string() + ".tmp." + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < name_attempts; ++attempt) {
    temporary = folder_of(file) / (stem + std::to_string(attempt));
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

// Makes the rename itself last through a crash; a folder that refuses is no failure.
void flush_folder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

bool replace_file(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::path temporary;
  const int descriptor = create_temporary(file, temporary);
  if (descriptor < 0) return false;
  // The new file keeps the permissions the player gave the old one.
  struct stat old_file {};
  if (::stat(file.c_str(), &old_file) == 0) ::fchmod(descriptor, old_file.st_mode & 07777);
  bool written = write_all(descriptor, text) && ::fsync(descriptor) == 0;
  written = ::close(descriptor) == 0 && written;
  if (written && ::rename(temporary.c_str(), file.c_str()) == 0) {
    flush_folder(folder_of(file));
    return true;
  }
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace

HighScoreLock::HighScoreLock(const std::filesystem::path& file, const LockWait& wait) {
  const std::filesystem::path lock_file = lock_file_for(file);
  descriptor_ = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (descriptor_ < 0) descriptor_ = ::open(lock_file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor_ < 0) return;
  const int how = wait ? LOCK_EX | LOCK_NB : LOCK_EX;
  while (::flock(descriptor_, how) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) {
      try {
        wait();
      } catch (...) {  // the game is ending while it waits
        ::close(descriptor_);
        throw;
      }
      continue;
    }
    ::close(descriptor_);
    descriptor_ = -1;
    return;
  }
}

HighScoreLock::~HighScoreLock() {
  if (descriptor_ >= 0) ::close(descriptor_);  // closing releases the lock
}

std::filesystem::path lock_file_for(const std::filesystem::path& file) {
  std::filesystem::path lock_file = file;
  lock_file += ".lock";
  return lock_file;
}

FileText read_high_score_file(const std::filesystem::path& file) {
  FileText result;
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    result.status = errno == ENOENT ? FileStatus::missing : FileStatus::unreadable;
    return result;
  }
  char buffer[4096];
  result.status = FileStatus::read;
  while (result.text.size() < high_score_read_cap) {
    const std::size_t wanted = std::min(sizeof buffer, high_score_read_cap - result.text.size());
    const ssize_t got = ::read(descriptor, buffer, wanted);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result = {.text = {}, .status = FileStatus::unreadable};
      break;
    }
    if (got == 0) break;
    result.text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(descriptor);
  return result;
}

HighScoreTable load_high_scores(const std::filesystem::path& file) {
  return parse_high_scores(read_high_score_file(file).text);
}

bool save_high_scores(const std::filesystem::path& file, const HighScoreTable& table) {
  return replace_file(file, format_high_scores(table));
}

RecordedResult enter_high_score(const std::filesystem::path& file, HighScoreEntry entry,
                                const LockWait& wait) {
  const HighScoreLock lock(file, wait);
  const FileText old = read_high_score_file(file);
  RecordedResult result{.table = parse_high_scores(old.text), .saved = false};
  result.table.games_recorded += 1;
  insert_high_score(result.table, std::move(entry));
  if (old.status != FileStatus::unreadable) result.saved = save_high_scores(file, result.table);
  return result;
}

}  // namespace vorn
