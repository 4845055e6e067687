#pragma once
// The high-score file in the shapes a player's folder gives it. Each case lays out a
// folder of its own, enters one result there and looks at everything the folder then holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "results/high_score_file.h"
#include "testing/high_score_file_testing.h"
#include "testing/rig.h"

namespace vorn::testing {

// The table of one game once Bob's 20 points are entered, and a fresh table with Bob's.
inline const std::string new_table =
    " 2 \r\nAnn  (2025)\r\n 30 \r\nBob  (2026)\r\n 20 \r\n" + repeat(filler_lines, 18);
inline const std::string first_table =
    " 1 \r\nBob  (2026)\r\n 20 \r\n" + repeat(filler_lines, 19);

inline constexpr auto read_only = static_cast<std::filesystem::perms>(0555);
inline constexpr auto open_to_all = static_cast<std::filesystem::perms>(0777);

struct FileCase {
  std::string_view what;
  std::function<void(const std::filesystem::path& folder)> lay_out;  // RORUDO.HST and beside it
  bool saved;
  std::string_view table_at;           // where the table really is, from the folder
  const std::string* table;            // its bytes afterwards; nothing when there is none
  std::vector<std::string> holds;      // the folder's whole tree afterwards
  std::function<void()> in_game = {};  // done in the game's process before it saves
};

// RORUDO.HST a link to the table in the folder's "shared".
inline void shared_table(const std::filesystem::path& folder, std::string_view text) {
  std::filesystem::create_directory(folder / "shared");
  write_bytes(folder / "shared" / "RORUDO.HST", text);
  std::filesystem::create_symlink("shared/RORUDO.HST", folder / "RORUDO.HST");
}

struct HighScoreFileCases : ::testing::Test {
  GameRig rig;

  // Each row's game is played in a child process, as `player` when one is given.
  void play(const std::vector<FileCase>& rows, const std::optional<Player>& player) {
    namespace fs = std::filesystem;
    int number = 0;
    for (const FileCase& row : rows) {
      SCOPED_TRACE(row.what);
      const fs::path folder = rig.folder / ("case" + std::to_string(++number));
      fs::create_directory(folder);
      fs::permissions(folder, open_to_all);
      row.lay_out(folder);
      const auto enter = [&] {
        if (row.in_game) row.in_game();
        return enter_high_score(folder / "RORUDO.HST", {"Bob  (2026)", 20}).saved;
      };
      const Outcome saved = in_child(enter, player, folder);
      for (const auto& item : fs::recursive_directory_iterator(rig.folder))
        if (item.is_directory() && !item.is_symlink()) fs::permissions(item.path(), open_to_all);
      fs::permissions(folder, open_to_all);
      if (saved == Outcome::hung) {
        ADD_FAILURE() << "the game still waited on its file after " << child_seconds << " s";
        continue;
      }
      if (saved == Outcome::not_played) {
        ADD_FAILURE() << "no game could be played as " << (player ? player->uid : ::geteuid())
                      << ", or it ended abnormally";
        continue;
      }
      EXPECT_EQ(saved == Outcome::yes, row.saved);
      if (row.table != nullptr) {
        EXPECT_EQ(read_bytes(folder / row.table_at), *row.table);
      }
      EXPECT_EQ(tree(folder), row.holds);
    }
  }
};

}  // namespace vorn::testing
