// Links on the way to the high-score table: links to folders, chains as long as the system
// follows, and a folder swapped for a link once the game has found the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "testing/high_score_file_cases.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

using testing::FileCase;
using testing::HighScoreFileCases;
using testing::new_table;
using testing::one_game_table;
using testing::read_bytes;
using testing::tree;
using testing::write_bytes;

// The table in the folder's "shared", which "there" leads to.
void behind_a_folder_link(const fs::path& f, const fs::path& link_target) {
  // A link's target need not exist when the link is made, so callers may add further links such as
  // inner or far after this call.
  fs::create_directory(f / "shared");
  write_bytes(f / "shared" / "RORUDO.HST", one_game_table);
  fs::create_directory_symlink("shared", f / "there");
  fs::create_symlink(link_target, f / "RORUDO.HST");
}

TEST_F(HighScoreFileCases, LinksToFoldersAreFollowedAsTheSystemFollowsThem) {
  const std::vector<FileCase> rows = {
      {"a link through a link to the table's folder",
       [](const fs::path& f) { behind_a_folder_link(f, "there/RORUDO.HST"); },
       true, "shared/RORUDO.HST", &new_table,
       {"RORUDO.HST -> there/RORUDO.HST", "shared", "shared/RORUDO.HST", "there -> shared"}},
      // ".." after a link is the folder above the one it leads to, not the link's own.
      {"a link up from the folder a link leads to",
       [](const fs::path& f) {
         // Shortened as text, inner/../RORUDO.HST would be RORUDO.HST, the link itself. Followed
         // part by part, inner leads to shared/deeper, and .. from there is shared, where the
         // table is.
         behind_a_folder_link(f, "inner/../RORUDO.HST");
         fs::create_directory(f / "shared" / "deeper");
         fs::create_directory_symlink("shared/deeper", f / "inner");
       },
       true, "shared/RORUDO.HST", &new_table,
       {"RORUDO.HST -> inner/../RORUDO.HST", "inner -> shared/deeper", "shared",
        "shared/RORUDO.HST", "shared/deeper", "there -> shared"}},
      {"absolute links to the folder and to the table",
       [](const fs::path& f) {
         // find_table starts again from / at an absolute target and keeps the parts still to come:
         // far leads to there, there to shared, and RORUDO.HST is then looked up in it.
         behind_a_folder_link(f, f / "far" / "RORUDO.HST");
         fs::create_directory_symlink(f / "there", f / "far");
       },
       true, "shared/RORUDO.HST", &new_table,
       {"RORUDO.HST -> ~/far/RORUDO.HST", "far -> ~/there", "shared", "shared/RORUDO.HST",
        "there -> shared"}},
      {"leftovers are tidied in the table's folder, not beside the link",
       [](const fs::path& f) {
         // Both files have a temporary's name, so only the folder tells them apart: 32.0 beside
         // the table goes, 31.0 beside the link must still be listed.
         behind_a_folder_link(f, "there/RORUDO.HST");
         write_bytes(f / "RORUDO.HST.tmp.31.0", "someone's");
         write_bytes(f / "shared" / "RORUDO.HST.tmp.32.0", "half a table");
       },
       true, "shared/RORUDO.HST", &new_table,
       {"RORUDO.HST -> there/RORUDO.HST", "RORUDO.HST.tmp.31.0", "shared", "shared/RORUDO.HST",
        "there -> shared"}},
      {"a link to a folder that is not there",
       [](const fs::path& f) { fs::create_symlink("gone/RORUDO.HST", f / "RORUDO.HST"); },
       false, "RORUDO.HST", nullptr, {"RORUDO.HST -> gone/RORUDO.HST"}},
      {"a link to a file on the way as if it were a folder",
       [](const fs::path& f) {
         write_bytes(f / "plain", one_game_table);
         fs::create_symlink("plain/RORUDO.HST", f / "RORUDO.HST");
       },
       false, "plain", &one_game_table, {"RORUDO.HST -> plain/RORUDO.HST", "plain"}},
  };
  play(rows, std::nullopt);
}

struct HighScoreFileLinks : ::testing::Test {
  testing::GameRig rig;
  // Set from rig, so rig must stay declared before it: members are initialised in the order they
  // are declared.
  fs::path file = rig.game.high_score_file;
};

TEST_F(HighScoreFileLinks, AChainOfLinksIsFollowedAsFarAsTheSystemFollowsOne) {
  const struct {
    int links;
    bool to_folders;  // all but the first lead to folders, the first to the table in them
  } rows[] = {{most_links, false}, {most_links + 1, false},
              {most_links, true}, {most_links + 1, true}};
  int number = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.links) + (row.to_folders ? " links to folders" : " links"));
    const fs::path folder = rig.folder / ("chain" + std::to_string(++number));
    fs::create_directories(folder / "shared");
    write_bytes(folder / "shared" / "RORUDO.HST", one_game_table);
    const fs::path start = folder / "RORUDO.HST";
    // The start link counts as one, so the loop makes one fewer. For 3 links, l1 leads to l2, l2
    // to shared/RORUDO.HST and RORUDO.HST to l1; with folders, l2 leads to shared and RORUDO.HST
    // to l1/RORUDO.HST.
    for (int k = 1; k < row.links; ++k) {
      const std::string next = k + 1 < row.links ? "l" + std::to_string(k + 1) : "shared";
      if (row.to_folders) {
        fs::create_directory_symlink(next, folder / ("l" + std::to_string(k)));
      } else {
        fs::create_symlink(k + 1 < row.links ? next : "shared/RORUDO.HST",
                           folder / ("l" + std::to_string(k)));
      }
    }
    fs::create_symlink(row.to_folders ? "l1/RORUDO.HST" : "l1", start);
    // Opening the chain asks the system itself; the checks on the game then go by its answer
    // rather than by most_links, so the two must agree.
    const int opened = ::open(start.c_str(), O_RDONLY | O_CLOEXEC);
    const bool system_follows = opened >= 0;
    if (opened >= 0) ::close(opened);
    EXPECT_EQ(system_follows, row.links <= most_links) << "the system's own limit differs";

    EXPECT_EQ(enter_high_score(start, {"Bob  (2026)", 20}).saved, system_follows);
    EXPECT_EQ(read_bytes(folder / "shared" / "RORUDO.HST"),
              system_follows ? new_table : one_game_table);
    EXPECT_TRUE(fs::is_symlink(start));
  }
}

TEST_F(HighScoreFileLinks, AFolderSwappedForALinkOnceTheTableIsFoundSendsNothingElsewhere) {
  fs::create_directory(rig.folder / "shared");
  write_bytes(rig.folder / "shared" / "RORUDO.HST", one_game_table);
  fs::create_symlink("shared/RORUDO.HST", file);
  // The place holds an open descriptor of the folder, not its path, so it goes on meaning the same
  // folder after the rename below.
  std::optional<TablePlace> place = find_table(file);
  ASSERT_TRUE(place);

  // Meanwhile the folder is moved away, and a link to another table takes its name.
  fs::rename(rig.folder / "shared", rig.folder / "moved");
  fs::create_directory(rig.folder / "other");
  write_bytes(rig.folder / "other" / "RORUDO.HST", "someone else's table");
  write_bytes(rig.folder / "other" / "RORUDO.HST.tmp.33.0", "someone else's file");
  // This link belongs to the user running the test, so trusted_link would let it pass: only the
  // descriptor already held keeps the game out of other.
  fs::create_directory_symlink("other", rig.folder / "shared");

  EXPECT_EQ(format_high_scores(parse_high_scores(read_high_score_file(*place).text)),
            one_game_table);
  // By path this would reach other, where RORUDO.HST.tmp.33.0 has the name of a leftover; the
  // listing below shows it still there.
  remove_unfinished_saves(*place);
  // The save is put together by hand because enter_high_score takes a path, which now leads
  // through the new link. The count goes from 1 to 2, as new_table expects.
  HighScoreTable table = parse_high_scores(one_game_table);
  table.games_recorded = 2;
  insert_high_score(table, {"Bob  (2026)", 20});
  EXPECT_TRUE(save_high_scores(*place, table));
  EXPECT_EQ(read_bytes(rig.folder / "moved" / "RORUDO.HST"), new_table);
  EXPECT_EQ(tree(rig.folder),
            (std::vector<std::string>{"RORUDO.HST -> shared/RORUDO.HST", "moved",
                                      "moved/RORUDO.HST", "other", "other/RORUDO.HST",
                                      "other/RORUDO.HST.tmp.33.0", "shared -> other"}));
  // The listing gives names only, so the contents are compared as well.
  EXPECT_EQ(read_bytes(rig.folder / "other" / "RORUDO.HST"), "someone else's table");
}

}  // namespace
}  // namespace vorn
