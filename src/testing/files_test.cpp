// The tests' scratch folders and whole-file reads: fresh, their own, gone
// afterwards with all they held; every byte read back as written.
#include "testing/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;

TEST(ScratchFolder, IsFreshAndGoesWithAllItHolds) {
  fs::path kept;
  {
    const ScratchFolder first("files");
    const ScratchFolder second("files");
    EXPECT_NE(first.path(), second.path());
    ASSERT_TRUE(fs::is_directory(first.path()));
    EXPECT_TRUE(fs::is_empty(first.path()));
    EXPECT_EQ(first.high_score_file(), first.path() / "RORUDO.HST");
    fs::create_directory(first / "inside");
    std::ofstream(first / "inside" / "RORUDO.HST") << "table";
    kept = first.path();
  }
  EXPECT_FALSE(fs::exists(kept));
}

TEST(ReadWholeFile, GivesEveryByteOrNothingForNoFile) {
  const ScratchFolder folder("files");
  const std::string bytes("one\r\ntwo\0three\n", 15);
  std::ofstream(folder / "bytes", std::ios::binary) << bytes;
  EXPECT_EQ(read_whole_file(folder / "bytes"), bytes);
  std::ofstream(folder / "empty");
  EXPECT_EQ(read_whole_file(folder / "empty"), "");
  EXPECT_EQ(read_whole_file(folder / "none"), std::nullopt);
}

}  // namespace
}  // namespace vorn::testing
