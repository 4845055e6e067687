// Runs a fuzz target over every file of its seed corpus, so the ordinary test run
// replays the corpus without libFuzzer. Arguments are files or folders of files.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "testing/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void run_file(const std::filesystem::path& file) {
  const std::optional<std::string> bytes = vorn::testing::read_whole_file(file);
  if (!bytes) {
    std::fprintf(stderr, "cannot read %s\n", file.c_str());
    std::exit(2);
  }
  std::printf("%s (%zu bytes)\n", file.filename().c_str(), bytes->size());
  std::fflush(stdout);  // a crash then names the input that caused it
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t inputs = 0;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path path = argv[i];
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::directory_iterator(path))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else if (std::filesystem::exists(path)) {
      files.push_back(path);
    } else {
      std::fprintf(stderr, "no such corpus: %s\n", argv[i]);
      return 2;
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) run_file(file);
    inputs += files.size();
  }
  // A corpus path that holds nothing would otherwise pass without testing anything.
  if (inputs == 0) {
    std::fprintf(stderr, "the corpus holds no inputs\n");
    return 2;
  }
  std::printf("%zu inputs ran without a broken property\n", inputs);
  return 0;
}
