#include "results/high_score_file.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "results/table_lines.h"

namespace vorn {

namespace {

constexpr int most_overtakes = 8;  // tries at entering a result while other games save

// What reading finds where find_table could not reach the table.
FileText unreached(int error) {
  return {.text = {}, .status = error == ENOENT ? FileStatus::missing : FileStatus::unreadable};
}

}  // namespace

FileText read_high_score_file(const TablePlace& place) {
  const Descriptor descriptor = open_plain_file(place, O_RDONLY);
  if (!descriptor) return unreached(errno);
  std::vector<char> buffer(64 * 1024);
  TableLines lines;
  for (std::size_t read = 0; read < high_score_read_cap;) {
    const std::size_t wanted = std::min(buffer.size(), high_score_read_cap - read);
    const ssize_t got = ::read(descriptor.get(), buffer.data(), wanted);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {.text = {}, .status = FileStatus::unreadable};
    if (got == 0) break;
    read += static_cast<std::size_t>(got);
    if (!lines.add({buffer.data(), static_cast<std::size_t>(got)})) break;
  }
  return {.text = std::move(lines).text(), .status = FileStatus::read};
}

FileText read_high_score_file(const std::filesystem::path& file) {
  const std::optional<TablePlace> place = find_table(file);
  return place ? read_high_score_file(*place) : unreached(errno);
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
    // Found once for the whole turn, so that the table is read and saved in one folder.
    const std::optional<TablePlace> place = find_table(file);
    const FileText old = place ? read_high_score_file(*place) : unreached(errno);
    // Without the lock another game may be saving right now, its temporary not yet renamed.
    if (turn && turn->held() && place) remove_unfinished_saves(*place);
    result = {.table = parse_high_scores(old.text), .saved = false};
    result.table.games_recorded = one_game_more(result.table.games_recorded);
    insert_high_score(result.table, entry);
    if (!turn || !place || old.status == FileStatus::unreadable ||
        !save_high_scores(*place, result.table))
      break;
    const FileTurn::Kept kept = turn->keep();
    if (kept == FileTurn::Kept::overtaken) continue;
    result.saved = kept == FileTurn::Kept::lasting;
    break;
  }
  return result;
}

}  // namespace vorn
