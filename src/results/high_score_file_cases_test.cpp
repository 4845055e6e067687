// The high-score file in the shapes a player's folder gives it: other line ends, links,
// permissions, and what a save stopped half-way left behind. Each case lays out a folder
// of its own, enters one result there and looks at everything the folder then holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "results/high_score_file.h"
#include "results/high_score_file_testing.h"
#include "testing/rig.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

using testing::filler_lines;
using testing::read_bytes;
using testing::repeat;
using testing::write_bytes;

// A table of one game with Ann on top, as a game leaves it; and the same once Bob's 20
// points are entered; and a fresh table with Bob's.
const std::string old_table = " 1 \r\nAnn  (2025)\r\n 30 \r\n" + repeat(filler_lines, 19);
const std::string new_table =
    " 2 \r\nAnn  (2025)\r\n 30 \r\nBob  (2026)\r\n 20 \r\n" + repeat(filler_lines, 18);
const std::string first_table = " 1 \r\nBob  (2026)\r\n 20 \r\n" + repeat(filler_lines, 19);

std::string with_line_ends(std::string text, std::string_view line_end) {
  for (std::size_t at = text.find("\r\n"); at != std::string::npos;
       at = text.find("\r\n", at + line_end.size()))
    text.replace(at, 2, line_end);
  return text;
}

constexpr auto read_only = static_cast<fs::perms>(0555);
constexpr auto open_to_all = static_cast<fs::perms>(0777);

struct FileCase {
  std::string_view what;
  std::function<void(const fs::path& folder)> lay_out;  // RORUDO.HST and what is beside it
  bool saved;
  std::string_view table_at;           // where the table really is, from the folder
  const std::string* table;            // its bytes afterwards; nothing when there is none
  std::vector<std::string> holds;      // the folder's whole tree afterwards
};

// Every path under the folder, a link followed by its target ("~" for the folder).
std::vector<std::string> tree(const fs::path& folder) {
  std::vector<std::string> paths;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    std::string line = item.path().lexically_relative(folder).string();
    if (item.is_symlink()) {
      std::string target = fs::read_symlink(item.path()).string();
      if (target.starts_with(folder.string())) target.replace(0, folder.string().size(), "~");
      line += " -> " + target;
    }
    paths.push_back(line);
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

struct HighScoreFileCases : ::testing::Test {
  testing::GameRig rig;

  void play(const std::vector<FileCase>& rows, bool as_player) {
    int number = 0;
    for (const FileCase& row : rows) {
      SCOPED_TRACE(row.what);
      const fs::path folder = rig.folder / ("case" + std::to_string(++number));
      fs::create_directory(folder);
      fs::permissions(folder, open_to_all);
      row.lay_out(folder);
      const auto enter = [&] {
        return enter_high_score(folder / "RORUDO.HST", {"Bob  (2026)", 20}).saved;
      };
      const std::optional<bool> saved = as_player ? testing::as_player(folder, enter) : enter();
      for (const auto& item : fs::recursive_directory_iterator(rig.folder))
        if (item.is_directory() && !item.is_symlink()) fs::permissions(item.path(), open_to_all);
      fs::permissions(folder, open_to_all);
      if (!saved) {
        ADD_FAILURE() << "no game could be played as the user nobody";
        continue;
      }
      EXPECT_EQ(*saved, row.saved);
      if (row.table != nullptr) {
        EXPECT_EQ(read_bytes(folder / row.table_at), *row.table);
      }
      EXPECT_EQ(tree(folder), row.holds);
    }
  }
};

void shared_table(const fs::path& folder, std::string_view text) {
  fs::create_directory(folder / "shared");
  write_bytes(folder / "shared" / "RORUDO.HST", text);
  fs::create_symlink("shared/RORUDO.HST", folder / "RORUDO.HST");
}

TEST_F(HighScoreFileCases, LineEndsLinksAndLeftovers) {
  const std::vector<FileCase> rows = {
      {"a table with LF line ends",
       [](const fs::path& f) { write_bytes(f / "RORUDO.HST", with_line_ends(old_table, "\n")); },
       true, "RORUDO.HST", &new_table, {"RORUDO.HST"}},
      {"a table with CR line ends",
       [](const fs::path& f) { write_bytes(f / "RORUDO.HST", with_line_ends(old_table, "\r")); },
       true, "RORUDO.HST", &new_table, {"RORUDO.HST"}},
      {"a link to a table in another folder",
       [](const fs::path& f) { shared_table(f, old_table); },
       true, "shared/RORUDO.HST", &new_table,
       {"RORUDO.HST -> shared/RORUDO.HST", "shared", "shared/RORUDO.HST"}},
      {"a link to a link, the last one absolute",
       [](const fs::path& f) {
         fs::create_directory(f / "shared");
         write_bytes(f / "shared" / "scores", old_table);
         fs::create_symlink(f / "shared" / "scores", f / "shared" / "RORUDO.HST");
         fs::create_symlink("shared/RORUDO.HST", f / "RORUDO.HST");
       },
       true, "shared/scores", &new_table,
       {"RORUDO.HST -> shared/RORUDO.HST", "shared", "shared/RORUDO.HST -> ~/shared/scores",
        "shared/scores"}},
      {"a link to a table not made yet",
       [](const fs::path& f) {
         fs::create_directory(f / "shared");
         fs::create_symlink("shared/RORUDO.HST", f / "RORUDO.HST");
       },
       true, "shared/RORUDO.HST", &first_table,
       {"RORUDO.HST -> shared/RORUDO.HST", "shared", "shared/RORUDO.HST"}},
      {"leftovers of saves stopped half-way, and files only like them",
       [](const fs::path& f) {
         write_bytes(f / "RORUDO.HST", old_table);
         for (const char* name :
              {"RORUDO.HST.tmp.4242.0", "RORUDO.HST.tmp.7.99", "RORUDO.HST.tmp.12x.0",
               "RORUDO.HST.tmp.5", "RORUDO.HST.tmp.1.2.bak", "RORUDO.HST.tmp..1",
               "OTHER.tmp.1.2", "RORUDO.HST.lock"})
           write_bytes(f / name, old_table.substr(0, 30));
       },
       true, "RORUDO.HST", &new_table,
       {"OTHER.tmp.1.2", "RORUDO.HST", "RORUDO.HST.lock", "RORUDO.HST.tmp..1",
        "RORUDO.HST.tmp.1.2.bak", "RORUDO.HST.tmp.12x.0", "RORUDO.HST.tmp.5"}},
      {"leftovers beside a linked table",
       [](const fs::path& f) {
         shared_table(f, old_table);
         write_bytes(f / "shared" / "RORUDO.HST.tmp.31.0", "half a table");
       },
       true, "shared/RORUDO.HST", &new_table,
       {"RORUDO.HST -> shared/RORUDO.HST", "shared", "shared/RORUDO.HST"}},
  };
  play(rows, false);
}

TEST_F(HighScoreFileCases, WhatThePlayerMayWrite) {
  if (!testing::as_player(rig.folder, [] { return true; }))
    GTEST_SKIP() << "running as root and no game can be played as the user nobody, so no "
                    "file is read-only to the tests";
  const auto table_with_mode = [](const fs::path& file, unsigned mode) {
    write_bytes(file, old_table);
    fs::permissions(file, static_cast<fs::perms>(mode));
  };
  const std::vector<FileCase> rows = {
      {"a read-only table",
       [&](const fs::path& f) { table_with_mode(f / "RORUDO.HST", 0444); },
       false, "RORUDO.HST", &old_table, {"RORUDO.HST"}},
      {"a read-only table behind a link",
       [&](const fs::path& f) {
         shared_table(f, old_table);
         fs::permissions(f / "shared", open_to_all);
         table_with_mode(f / "shared" / "RORUDO.HST", 0444);
       },
       false, "shared/RORUDO.HST", &old_table,
       {"RORUDO.HST -> shared/RORUDO.HST", "shared", "shared/RORUDO.HST"}},
      {"a writable table in a read-only folder",
       [&](const fs::path& f) {
         table_with_mode(f / "RORUDO.HST", 0666);
         fs::permissions(f, read_only);
       },
       true, "RORUDO.HST", &new_table, {"RORUDO.HST"}},
      {"a writable table behind a link, in a read-only folder",
       [&](const fs::path& f) {
         shared_table(f, old_table);
         table_with_mode(f / "shared" / "RORUDO.HST", 0666);
         fs::permissions(f / "shared", read_only);
       },
       true, "shared/RORUDO.HST", &new_table,
       {"RORUDO.HST -> shared/RORUDO.HST", "shared", "shared/RORUDO.HST"}},
      {"a read-only table in a read-only folder",
       [&](const fs::path& f) {
         table_with_mode(f / "RORUDO.HST", 0444);
         fs::permissions(f, read_only);
       },
       false, "RORUDO.HST", &old_table, {"RORUDO.HST"}},
      {"no table in a read-only folder",
       [](const fs::path& f) { fs::permissions(f, read_only); },
       false, "RORUDO.HST", nullptr, {}},
      {"a writable table in a shared folder whose sticky bit keeps it from being replaced",
       [&](const fs::path& f) {
         table_with_mode(f / "RORUDO.HST", 0666);
         fs::permissions(f, static_cast<fs::perms>(01777));
       },
       true, "RORUDO.HST", &new_table, {"RORUDO.HST"}},
  };
  play(rows, true);
}

TEST_F(HighScoreFileCases, ALinkToADeviceIsNeverReplacedByAPlainFile) {
  const fs::path device = rig.folder / "null";
  if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
    GTEST_SKIP() << "no device can be made here (that needs root), and only root could "
                    "replace one";
  fs::create_symlink("null", rig.game.high_score_file);
  EXPECT_FALSE(enter_high_score(rig.game.high_score_file, {"Bob  (2026)", 20}).saved);
  EXPECT_TRUE(fs::is_character_file(device));
  EXPECT_TRUE(fs::is_symlink(rig.game.high_score_file));
}

}  // namespace
}  // namespace vorn
