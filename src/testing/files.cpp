/*
 * Makes uniquely named folders for tests, removes them when their owner goes, and reads files into
 * strings. Failing to make a folder throws, while errors in removing one are dropped.
 */
#include "testing/files.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace vorn::testing {

namespace {

std::filesystem::path base_folder(Storage storage) {
  const char* chosen = std::getenv("TMPDIR");
  const bool told = chosen != nullptr && *chosen != '\0';
  std::error_code error;
  // A TMPDIR that is set and not empty wins over memory. Without a writable /dev/shm, memory
  // storage falls back to the ordinary temporary folder.
  if (storage == Storage::memory && !told && std::filesystem::is_directory("/dev/shm", error) &&
      ::access("/dev/shm", W_OK) == 0)
    return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

}  // namespace

ScratchFolder::ScratchFolder(std::string_view purpose, Storage storage) {
  std::string name = (base_folder(storage) / ("vorn-" + std::string(purpose) + "-XXXXXX")).string();
  // mkdtemp writes over the six X's in the string's own buffer, so the name is the real path only
  // once this succeeds.
  if (::mkdtemp(name.data()) == nullptr)
    throw std::system_error(errno, std::generic_category(), "no scratch folder in " + name);
  path_ = name;
  // As a folder made the ordinary way: the tests play as other users in it.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all |
                                          std::filesystem::perms::group_read |
                                          std::filesystem::perms::group_exec |
                                          std::filesystem::perms::others_read |
                                          std::filesystem::perms::others_exec);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::optional<std::string> read_whole_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // An empty file still opens and gives an empty string, which callers can tell from nothing.
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace vorn::testing
