#pragma once
// Files for tests and benchmarks: a scratch folder of their own, and a file read whole.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::testing {

// Where a scratch folder is made: with the temporary files, or in memory, where a save
// that waits for the disk costs nothing (unless TMPDIR asks for a folder of its own).
enum class Storage { disk, memory };

// A fresh folder nobody else can have made (mkdtemp), removed with all it holds at the end.
class ScratchFolder {
 public:
  // `purpose` names it among the temporary files, for whoever finds one left behind.
  explicit ScratchFolder(std::string_view purpose = "test", Storage storage = Storage::disk);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
  // Where the game keeps its table, in this folder.
  std::filesystem::path high_score_file() const { return path_ / "RORUDO.HST"; }

 private:
  std::filesystem::path path_;
};

// Every byte of the file, or nothing when it cannot be read.
std::optional<std::string> read_whole_file(const std::filesystem::path& path);

}  // namespace vorn::testing
