/*
 * Reads the high-score file and enters one game's result in it. Entering takes the table's turn
 * first, then loads, counts, inserts and saves while holding it; a save that was overtaken is done
 * again from a fresh read. The table with the new entry is returned even when it could not be
 * saved.
 */
#include "results/high_score_file.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace vorn {

namespace {

constexpr int most_overtakes = 8;  // tries at entering a result while other games save

}  // namespace

FileText read_high_score_file(const std::filesystem::path& file) {
  FileText result;
  const std::optional<std::filesystem::path> real = table_behind_links(file);
  if (!real) {
    result.status = FileStatus::unreadable;
    return result;
  }
  const int descriptor = open_plain_file(*real, O_RDONLY);
  if (descriptor < 0) {
    // The difference matters to enter_high_score: a missing file may be created, an unreadable one
    // is left alone.
    result.status = errno == ENOENT ? FileStatus::missing : FileStatus::unreadable;
    return result;
  }
  char buffer[4096];
  result.status = FileStatus::read;
  while (result.text.size() < high_score_read_cap) {
    const std::size_t wanted = std::min(sizeof buffer, high_score_read_cap - result.text.size());
    const ssize_t got = ::read(descriptor, buffer, wanted);
    // A signal broke off the read before it delivered anything, so it is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // The part already read is dropped, so half a table does not pass for a whole one.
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

RecordedResult enter_high_score(const std::filesystem::path& file, HighScoreEntry entry,
                                const LockWait& wait, FileTurns* turns) {
  FileTurns& taken_by = turns != nullptr ? *turns : folder_locks();
  RecordedResult result;
  // Each try is another game's save later, so a few always end it.
  for (int attempt = 0; attempt < most_overtakes; ++attempt) {
    const std::unique_ptr<FileTurn> turn = taken_by.take(file, wait);
    // Without the lock another game may be saving right now, its temporary not yet renamed.
    if (turn->held()) remove_unfinished_saves(file);
    const FileText old = read_high_score_file(file);
    // Begun anew on each try, so an overtaken one leaves neither its count nor its entry behind.
    result = {.table = parse_high_scores(old.text), .saved = false};
    result.table.games_recorded = one_game_more(result.table.games_recorded);
    insert_high_score(result.table, entry);
    if (old.status == FileStatus::unreadable || !save_high_scores(file, result.table)) break;
    const FileTurn::Kept kept = turn->keep();
    if (kept == FileTurn::Kept::overtaken) continue;
    result.saved = kept == FileTurn::Kept::lasting;
    break;
  }
  return result;
}

}  // namespace vorn
