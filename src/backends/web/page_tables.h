#pragma once
// The high-score table as the page keeps it: a file in the program's memory, brought from and
// given back to the table the browser keeps for every tab of the site (page/score_store.js),
// within the table's turn, which every tab takes before it reads the table.
#include <filesystem>
#include <memory>
#include <string>

#include "backends/kept/kept_game.h"
#include "console/file_turns.h"

namespace vorn::web {

// Each save carries its name into the kept table, so that a game taken up after its page went
// away during a save can ask whether the save was made.
class PageTables final : public FileTurns, public kept::NamedSaves {
 public:
  // Makes the folder the table's file is kept in while a game enters its result.
  explicit PageTables(std::filesystem::path folder);

  std::filesystem::path table() const { return folder_ / "RORUDO.HST"; }

  // Once the turn is this tab's, the file holds the table as the browser keeps it now.
  std::unique_ptr<FileTurn> take(const std::filesystem::path& file, const TurnWait& wait) override;

  void name_next_save(const std::string& name) override { next_save_ = name; }
  bool was_saved(const std::string& name) override;

 private:
  std::filesystem::path folder_;
  std::string next_save_;
};

}  // namespace vorn::web
