// The high-score file where the player may not write all he would: read-only tables and
// folders, a sticky folder, a disk too full, and a FIFO in a folder he may not read.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

#include "testing/high_score_file_cases.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

using testing::FileCase;
using testing::HighScoreFileCases;
using testing::filler_lines;
using testing::new_table;
using testing::one_game_table;
using testing::open_to_all;
using testing::read_only;
using testing::repeat;
using testing::shared_table;
using testing::write_bytes;

// The table of one game with its fillers' name lines empty: the new one it gives is longer.
const std::string unnamed_table = " 1 \r\nAnn  (2025)\r\n 30 \r\n" + repeat("\r\n 0 \r\n", 19);

// Files may grow to only `bytes` from now on, as on a disk that is nearly full; a write
// past it fails rather than ending the process.
void limit_file_size(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  // Lowering the hard limit along with the soft one means a process without privileges cannot
  // raise it again, so this belongs in a process that has no larger file to write afterwards.
  const rlimit limit{.rlim_cur = bytes, .rlim_max = bytes};
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(HighScoreFileCases, WhatThePlayerMayWrite) {
  // The optional is empty only when no child could act as the player; outside root the lambda runs
  // right here and gives true, so nothing is skipped.
  if (!testing::as_player(rig.folder, [] { return true; }))
    GTEST_SKIP() << "running as root and no game can be played as the user nobody, so no "
                    "file is read-only to the tests";
  // The bytes go in before the mode, since a file already at 0444 could not be opened for writing
  // by an ordinary user.
  const auto table_with_mode = [](const fs::path& file, unsigned mode) {
    write_bytes(file, one_game_table);
    fs::permissions(file, static_cast<fs::perms>(mode));
  };
  const std::vector<FileCase> rows = {
      {"a read-only table",
       [&](const fs::path& f) { table_with_mode(f / "RORUDO.HST", 0444); },
       false, "RORUDO.HST", &one_game_table, {"RORUDO.HST"}},
      {"a read-only table behind a link",
       [&](const fs::path& f) {
         shared_table(f, one_game_table);
         // With the folder left open, the table's own 0444 is what must stop the save: opening it
         // for writing fails before any temporary is made.
         fs::permissions(f / "shared", open_to_all);
         table_with_mode(f / "shared" / "RORUDO.HST", 0444);
       },
       false, "shared/RORUDO.HST", &one_game_table,
       {"RORUDO.HST -> shared/RORUDO.HST", "shared", "shared/RORUDO.HST"}},
      {"a writable table in a read-only folder",
       [&](const fs::path& f) {
         table_with_mode(f / "RORUDO.HST", 0666);
         // The folder is closed last, or the table could not be created in it. No temporary can be
         // made here, so the save falls back to rewriting the table in place.
         fs::permissions(f, read_only);
       },
       true, "RORUDO.HST", &new_table, {"RORUDO.HST"}},
      {"a writable table behind a link, in a read-only folder",
       [&](const fs::path& f) {
         shared_table(f, one_game_table);
         table_with_mode(f / "shared" / "RORUDO.HST", 0666);
         // The link's own folder stays as it was; the folder that counts is the one holding the
         // real table, where the temporary would go.
         fs::permissions(f / "shared", read_only);
       },
       true, "shared/RORUDO.HST", &new_table,
       {"RORUDO.HST -> shared/RORUDO.HST", "shared", "shared/RORUDO.HST"}},
      {"a read-only table in a read-only folder",
       [&](const fs::path& f) {
         table_with_mode(f / "RORUDO.HST", 0444);
         fs::permissions(f, read_only);
       },
       false, "RORUDO.HST", &one_game_table, {"RORUDO.HST"}},
      {"no table in a read-only folder",
       [](const fs::path& f) { fs::permissions(f, read_only); },
       false, "RORUDO.HST", nullptr, {}},
      {"a writable table in a shared folder whose sticky bit keeps it from being replaced",
       [&](const fs::path& f) {
         table_with_mode(f / "RORUDO.HST", 0666);
         // Anyone may create a temporary here, but if the table is another user's, the player can
         // neither give the new file that owner nor rename it over the old one; both refusals lead
         // to the rewrite in place.
         fs::permissions(f, static_cast<fs::perms>(01777));
       },
       true, "RORUDO.HST", &new_table, {"RORUDO.HST"}},
      {"a table of empty name lines, rewritten in place longer",
       [&](const fs::path& f) {
         write_bytes(f / "RORUDO.HST", unnamed_table);
         fs::permissions(f / "RORUDO.HST", open_to_all);
         fs::permissions(f, read_only);
       },
       true, "RORUDO.HST", &new_table, {"RORUDO.HST"}},
      {"a table rewritten in place longer on a disk too full for it",
       [&](const fs::path& f) {
         write_bytes(f / "RORUDO.HST", unnamed_table);
         fs::permissions(f / "RORUDO.HST", open_to_all);
         // The old table is 24 + 19 * 7 = 157 bytes and the limit 165, so the end-of-file marks
         // that grow the file first stop after 8 bytes; the file is cut back to 157 with its old
         // text untouched.
         fs::permissions(f, read_only);
       },
       false, "RORUDO.HST", &unnamed_table, {"RORUDO.HST"},
       [] { limit_file_size(unnamed_table.size() + 8); }},
      {"a FIFO in a folder the player may not read, so that the lock is taken on the table",
       [](const fs::path& f) {
         ::mkfifo((f / "RORUDO.HST").c_str(), 0666);
         // Mode 0333 lets names be reached and created but not the folder opened for reading, so
         // lock_folder fails and HighScoreLock turns to lock_table.
         fs::permissions(f, static_cast<fs::perms>(0333));
       },
       false, "RORUDO.HST", nullptr, {"RORUDO.HST"}},
  };
  play(rows, testing::unprivileged_player());
}

}  // namespace
}  // namespace vorn
