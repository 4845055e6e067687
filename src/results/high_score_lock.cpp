#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include "results/high_score_file.h"

namespace vorn {

namespace {

enum class Locked { yes, no, given_up };

// Locks the open descriptor, asking again after each `wait` when one is given.
Locked take_lock(const Descriptor& descriptor, const LockWait& wait) {
  const int how = wait ? LOCK_EX | LOCK_NB : LOCK_EX;
  while (::flock(descriptor.get(), how) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return Locked::no;
    if (!wait()) return Locked::given_up;
  }
  return Locked::yes;
}

bool is_file_now_at(const Descriptor& descriptor, const TablePlace& place) {
  struct stat held {};
  struct stat now {};
  return ::fstat(descriptor.get(), &held) == 0 &&
         ::fstatat(place.folder.get(), place.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
         held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}

// A lock of its own on the folder: O_DIRECTORY refuses anything but a folder.
Locked lock_folder(const TablePlace& place, Descriptor& lock, const LockWait& wait) {
  lock = Descriptor(::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!lock) return Locked::no;
  const Locked locked = take_lock(lock, wait);
  if (locked != Locked::yes) lock = Descriptor();
  return locked;
}

Locked lock_table(const TablePlace& place, Descriptor& lock, const LockWait& wait) {
  for (;;) {
    lock = open_plain_file(place, O_RDONLY);
    if (!lock) return Locked::no;
    const Locked locked = take_lock(lock, wait);
    // A save renames a new file over the table, so a lock won on the file it replaced
    // guards nothing: take it again on the file that is there now.
    if (locked == Locked::yes && is_file_now_at(lock, place)) return locked;
    lock = Descriptor();
    if (locked != Locked::yes) return locked;
  }
}

class FolderLockTurn final : public FileTurn {
 public:
  FolderLockTurn(const std::filesystem::path& file, const TurnWait& wait)
      : lock_(file, wait) {}
  bool given_up() const { return lock_.given_up(); }
  bool held() const override { return lock_.held(); }
  Kept keep() override { return Kept::lasting; }

 private:
  HighScoreLock lock_;
};

class FolderLockTurns final : public FileTurns {
 public:
  std::unique_ptr<FileTurn> take(const std::filesystem::path& file,
                                 const TurnWait& wait) override {
    auto turn = std::make_unique<FolderLockTurn>(file, wait);
    if (turn->given_up()) return nullptr;
    return turn;
  }
};

}  // namespace

FileTurns& folder_locks() {
  static FolderLockTurns turns;
  return turns;
}

HighScoreLock::HighScoreLock(const std::filesystem::path& file, const LockWait& wait) {
  // A table behind a link the game does not trust is never touched, so it needs no lock.
  const std::optional<TablePlace> place = find_table(file);
  if (!place) return;
  Locked locked = lock_folder(*place, descriptor_, wait);
  if (locked == Locked::no) locked = lock_table(*place, descriptor_, wait);
  given_up_ = locked == Locked::given_up;
}

}  // namespace vorn
