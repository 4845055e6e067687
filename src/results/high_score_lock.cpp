#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "results/high_score_file.h"

namespace vorn {

namespace {

// Locks the open descriptor, asking again after each `wait` when one is given. False when
// it cannot be locked at all.
bool take_lock(int descriptor, const LockWait& wait) {
  const int how = wait ? LOCK_EX | LOCK_NB : LOCK_EX;
  while (::flock(descriptor, how) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return false;
    wait();
  }
  return true;
}

bool is_file_now_at(int descriptor, const std::filesystem::path& file) {
  struct stat held {};
  struct stat now {};
  return ::fstat(descriptor, &held) == 0 && ::stat(file.c_str(), &now) == 0 &&
         held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}

// The descriptor of a lock taken, or -1.
int lock_folder(const std::filesystem::path& folder, const LockWait& wait) {
  // O_DIRECTORY refuses anything but a folder before it is opened.
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return -1;
  try {
    if (take_lock(descriptor, wait)) return descriptor;
  } catch (...) {  // the game is ending while it waits
    ::close(descriptor);
    throw;
  }
  ::close(descriptor);
  return -1;
}

int lock_table(const std::filesystem::path& table, const LockWait& wait) {
  for (;;) {
    const int descriptor = open_plain_file(table, O_RDONLY);
    if (descriptor < 0) return -1;
    bool locked = false;
    try {
      locked = take_lock(descriptor, wait);
    } catch (...) {
      ::close(descriptor);
      throw;
    }
    // A save renames a new file over the table, so a lock won on the file it replaced
    // guards nothing: take it again on the file that is there now.
    if (locked && is_file_now_at(descriptor, table)) return descriptor;
    ::close(descriptor);
    if (!locked) return -1;
  }
}

class FolderLockTurn final : public FileTurn {
 public:
  FolderLockTurn(const std::filesystem::path& file, const TurnWait& wait) : lock_(file, wait) {}
  bool held() const override { return lock_.held(); }
  Kept keep() override { return Kept::lasting; }

 private:
  HighScoreLock lock_;
};

class FolderLockTurns final : public FileTurns {
 public:
  std::unique_ptr<FileTurn> take(const std::filesystem::path& file,
                                 const TurnWait& wait) override {
    return std::make_unique<FolderLockTurn>(file, wait);
  }
};

}  // namespace

FileTurns& folder_locks() {
  static FolderLockTurns turns;
  return turns;
}

HighScoreLock::HighScoreLock(const std::filesystem::path& file, const LockWait& wait) {
  // A table behind a link the game does not trust is never touched, so it needs no lock.
  const std::optional<std::filesystem::path> table = table_behind_links(file);
  if (!table) return;
  descriptor_ = lock_folder(folder_of(*table), wait);
  if (descriptor_ < 0) descriptor_ = lock_table(*table, wait);
}

HighScoreLock::~HighScoreLock() {
  if (descriptor_ >= 0) ::close(descriptor_);  // closing releases the lock
}

}  // namespace vorn
