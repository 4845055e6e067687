#pragma once
// The high-score file on disk: read with a cap, replaced whole, and updated under a lock
// so that two games ending at the same moment in the same folder both keep their entries.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <sys/stat.h>

#include "console/file_turns.h"
#include "results/high_score_table.h"

namespace vorn {

// A sound file is a few kilobytes; reading stops here whatever the file holds.
inline constexpr std::size_t high_score_read_cap = 64 * 1024;

// How a game waits a little before it asks again for a lock another game holds. The
// game passes its own timed pause, so that a signal or a closed terminal still ends it.
using LockWait = std::function<void()>;

// The folder the file is in: "." for a bare name.
std::filesystem::path folder_of(const std::filesystem::path& file);

// The file a chain of symbolic links ends at (the path itself when it is no link), so
// that a table shared through a link is read, locked and replaced where it really is.
// Nothing when a link on the way belongs to someone other than the player or root, or the
// chain never ends: such a table is neither read nor written.
std::optional<std::filesystem::path> table_behind_links(const std::filesystem::path& file);

// Opens a plain file for `access` (O_RDONLY or O_WRONLY) without ever waiting on it: a
// FIFO, a device, a socket, a folder or a link is refused, and so is a file swapped for
// one meanwhile. The descriptor, with what fstat says of it in `about`; or -1 with errno
// ENOENT when there is no file of that name.
int open_plain_file(const std::filesystem::path& file, int access, struct stat* about = nullptr);

// Holds an advisory lock on the folder of the table's real file for as long as it lives,
// so it needs no file of its own and works for a missing table. Where the folder cannot
// be opened it locks the table itself; where neither can be, or the table is behind a
// link the game does not trust, it holds none. A second game
// waits in the constructor: in the operating system when no wait is given, else by `wait`
// between tries.
class HighScoreLock {
 public:
  explicit HighScoreLock(const std::filesystem::path& file, const LockWait& wait = {});
  ~HighScoreLock();
  HighScoreLock(const HighScoreLock&) = delete;
  HighScoreLock& operator=(const HighScoreLock&) = delete;

  bool held() const { return descriptor_ >= 0; }

 private:
  int descriptor_ = -1;
};

enum class FileStatus { read, missing, unreadable };

struct FileText {
  std::string text;  // at most high_score_read_cap bytes
  FileStatus status = FileStatus::missing;
};

FileText read_high_score_file(const std::filesystem::path& file);

// The table the file holds; a missing, unreadable or short file is filled up with fillers.
HighScoreTable load_high_scores(const std::filesystem::path& file);

// Writes a temporary file beside the table's real file with the old one's owner, group
// and mode, flushes it to disk and renames it over the table, so a failure at any point
// leaves the old file whole. Where the folder refuses the new file or the rename, or the
// new file cannot have the old one's owner and group, but the table may be written and
// has no other names, the table is rewritten in place. A table the player may not write,
// one that is no plain file, and one behind a link the player cannot trust are left
// alone. False when it was not saved.
bool save_high_scores(const std::filesystem::path& file, const HighScoreTable& table);

// Removes the temporary files that earlier saves left beside the table's real file when
// they were stopped half-way: "<name>.tmp.<pid>.<n>", nothing else. Only under the lock.
void remove_unfinished_saves(const std::filesystem::path& file);

struct RecordedResult {
  HighScoreTable table;
  bool saved = false;
};

// The turns of games on one computer's file system: the lock on the table's folder
// (HighScoreLock); the save's own flushes already make it last.
FileTurns& folder_locks();

// In the table's turn (by default the folder lock): load the table, count the game, insert
// its entry and save. A file that exists but cannot be read is not replaced, since its table
// would be lost.
RecordedResult enter_high_score(const std::filesystem::path& file, HighScoreEntry entry,
                                const LockWait& wait = {}, FileTurns* turns = nullptr);

}  // namespace vorn
