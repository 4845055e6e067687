#pragma once
// The folder that keeps the high-score table across visits: the browser's IndexedDB mounted
// as a folder, so the table's own file code runs unchanged on it.
#include <filesystem>
#include <string>

namespace vorn::web {

class ScoreFolder {
 public:
  // Mounts the folder and waits until what IndexedDB kept of it is back in it.
  explicit ScoreFolder(std::filesystem::path folder);

  const std::filesystem::path& path() const { return folder_; }

  // Writes the folder back to IndexedDB when the file has changed since the last look.
  void keep_changes(const std::filesystem::path& file);

 private:
  std::filesystem::path folder_;
  std::string last_seen_;  // the file's inode, size and time when last kept
};

}  // namespace vorn::web
