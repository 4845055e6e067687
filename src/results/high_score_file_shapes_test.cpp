// The high-score file as a player's folder may hold it: other line ends, links to it, and
// what saves stopped half-way left beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "testing/high_score_file_cases.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

using testing::FileCase;
using testing::HighScoreFileCases;
using testing::first_table;
using testing::new_table;
using testing::one_game_table;
using testing::shared_table;
using testing::write_bytes;

// Takes the text by value and edits that copy, so the shared table constants stay as they are.
std::string with_line_ends(std::string text, std::string_view line_end) {
  // The search goes on after the line end just put in, so a replacement is not searched again:
  // with "\r", "a\r\nb" becomes "a\rb" and the next search starts at "b".
  for (std::size_t at = text.find("\r\n"); at != std::string::npos;
       at = text.find("\r\n", at + line_end.size()))
    text.replace(at, 2, line_end);
  return text;
}

// Each row expects a successful save. Whatever line ends were read, the result is compared with
// the same new_table, so a save must turn them back into the usual ones.
TEST_F(HighScoreFileCases, LineEndsLinksAndLeftovers) {
  const std::vector<FileCase> rows = {
      {"a table with LF line ends",
       [](const fs::path& f) {
         write_bytes(f / "RORUDO.HST", with_line_ends(one_game_table, "\n"));
       },
       true, "RORUDO.HST", &new_table, {"RORUDO.HST"}},
      {"a table with CR line ends",
       [](const fs::path& f) {
         // No LF is left anywhere in this file, so a reader that split on LF alone would take the
         // whole table for one line.
         write_bytes(f / "RORUDO.HST", with_line_ends(one_game_table, "\r"));
       },
       true, "RORUDO.HST", &new_table, {"RORUDO.HST"}},
      {"a link to a table in another folder",
       [](const fs::path& f) { shared_table(f, one_game_table); },
       true, "shared/RORUDO.HST", &new_table,
       {"RORUDO.HST -> shared/RORUDO.HST", "shared", "shared/RORUDO.HST"}},
      {"a link to a link, the last one absolute",
       [](const fs::path& f) {
         fs::create_directory(f / "shared");
         write_bytes(f / "shared" / "scores", one_game_table);
         // This target is a full path, while the link below is relative and is resolved from the
         // folder that holds it. Both links must outlast the save, which may replace only the file
         // at the end of the chain.
         fs::create_symlink(f / "shared" / "scores", f / "shared" / "RORUDO.HST");
         fs::create_symlink("shared/RORUDO.HST", f / "RORUDO.HST");
       },
       true, "shared/scores", &new_table,
       {"RORUDO.HST -> shared/RORUDO.HST", "shared", "shared/RORUDO.HST -> ~/shared/scores",
        "shared/scores"}},
      {"a link to a table not made yet",
       [](const fs::path& f) {
         fs::create_directory(f / "shared");
         // The link dangles: the save must create the table where it points, not put a plain file
         // in place of the link.
         fs::create_symlink("shared/RORUDO.HST", f / "RORUDO.HST");
       },
       true, "shared/RORUDO.HST", &first_table,
       {"RORUDO.HST -> shared/RORUDO.HST", "shared", "shared/RORUDO.HST"}},
      {"leftovers of saves stopped half-way, and files only like them",
       [](const fs::path& f) {
         write_bytes(f / "RORUDO.HST", one_game_table);
         // Only the first two names have the full form a temporary gets, the table's name,
         // ".tmp.", a process number, a dot and an attempt number, and only they are gone
         // afterwards. The others break it by a letter, a missing or empty number, an ending or
         // another stem, so they must stay.
         for (const char* name :
              {"RORUDO.HST.tmp.4242.0", "RORUDO.HST.tmp.7.99", "RORUDO.HST.tmp.12x.0",
               "RORUDO.HST.tmp.5", "RORUDO.HST.tmp.1.2.bak", "RORUDO.HST.tmp..1",
               "OTHER.tmp.1.2", "RORUDO.HST.lock"})
           write_bytes(f / name, one_game_table.substr(0, 30));
       },
       true, "RORUDO.HST", &new_table,
       {"OTHER.tmp.1.2", "RORUDO.HST", "RORUDO.HST.lock", "RORUDO.HST.tmp..1",
        "RORUDO.HST.tmp.1.2.bak", "RORUDO.HST.tmp.12x.0", "RORUDO.HST.tmp.5"}},
      {"leftovers beside a linked table",
       [](const fs::path& f) {
         shared_table(f, one_game_table);
         // The leftover lies beside the real table, not beside the link, so clearing up has to
         // look in the folder the link leads to.
         write_bytes(f / "shared" / "RORUDO.HST.tmp.31.0", "half a table");
       },
       true, "shared/RORUDO.HST", &new_table,
       {"RORUDO.HST -> shared/RORUDO.HST", "shared", "shared/RORUDO.HST"}},
  };
  play(rows, std::nullopt);
}


}  // namespace
}  // namespace vorn
