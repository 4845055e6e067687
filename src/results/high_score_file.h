#pragma once
// The high-score file on disk: read a line at a time with a cap, replaced whole, and updated
// under a lock so that two games ending at the same moment in the same folder both keep
// their entries.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "console/file_turns.h"
#include "results/high_score_table.h"
#include "results/table_place.h"

namespace vorn {

// However large the file, reading stops here: a table a game wrote is a few kilobytes.
inline constexpr std::size_t high_score_read_cap = 16 * 1024 * 1024;

// How a game waits a little before it asks again for a lock another game holds; false once
// it waits no longer. The game passes its own timed pause, so that a signal or a closed
// terminal still ends it.
using LockWait = std::function<bool()>;

// Holds an advisory lock on the folder of the table's real file for as long as it lives,
// so it needs no file of its own and works for a missing table. Where the folder cannot
// be opened it locks the table itself; where neither can be, or the table is behind a
// link the game does not trust, it holds none. A second game waits in the constructor: in
// the operating system when no wait is given, else by `wait` between tries, until `wait`
// gives up.
class HighScoreLock {
 public:
  explicit HighScoreLock(const std::filesystem::path& file, const LockWait& wait = {});

  bool held() const { return static_cast<bool>(descriptor_); }
  bool given_up() const { return given_up_; }  // another game held it for longer than `wait` waited

 private:
  Descriptor descriptor_;  // closing it releases the lock
  bool given_up_ = false;
};

enum class FileStatus { read, missing, unreadable };

struct FileText {
  std::string text;  // its lines as TableLines takes them
  FileStatus status = FileStatus::missing;
};

FileText read_high_score_file(const TablePlace& place);
FileText read_high_score_file(const std::filesystem::path& file);

// The table the file holds; a missing, unreadable or short file is filled up with fillers.
HighScoreTable load_high_scores(const std::filesystem::path& file);

// Writes a temporary file beside the table with the old one's owner, group, mode, access
// list and other attributes, flushes it to disk and renames it over the table, so a
// failure at any point leaves the old file whole. Where the folder refuses the new file or
// the rename, has no room for it or no free temporary name, or the new file cannot take on
// all the old one has, but the table may be written and has no other names, the table is
// rewritten in place. A table the player may not write and one that is no plain file are
// left alone. False when it was not saved.
bool save_high_scores(const TablePlace& place, const HighScoreTable& table);
bool save_high_scores(const std::filesystem::path& file, const HighScoreTable& table);

// Removes the temporary files that earlier saves left beside the table when they were
// stopped half-way: "<name>.tmp.<pid>.<n>", nothing else. Only under the lock.
void remove_unfinished_saves(const TablePlace& place);

struct RecordedResult {
  HighScoreTable table;
  bool saved = false;
};

// The turns of games on one computer's file system: the lock on the table's folder
// (HighScoreLock); the save's own flushes already make it last.
FileTurns& folder_locks();

// In the table's turn (by default the folder lock): load the table, count the game, insert
// its entry and save. A file that exists but cannot be read is not replaced, since its table
// would be lost; nor is one whose turn the game gave up waiting for, since another game may
// be saving it. Either way the table comes back with the game's entry.
RecordedResult enter_high_score(const std::filesystem::path& file, HighScoreEntry entry,
                                const LockWait& wait = {}, FileTurns* turns = nullptr);

}  // namespace vorn
