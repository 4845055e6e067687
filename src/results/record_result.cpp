#include "results/record_result.h"

#include <string>
#include <utility>

#include "results/high_score_file.h"
#include "results/high_score_screen.h"
#include "results/save_wait_notice.h"

namespace vorn {

namespace {

// The player's name, two blanks and the year of play: "Ann  (1999)".
std::string entry_name_for(Game& game) {
  const std::string date = game.console.date_text();
  const std::string year = date.size() > 4 ? date.substr(date.size() - 4) : date;
  return game.state.player_name + "  (" + year + ")";
}

}  // namespace

void record_result(Game& game) {
  Console& con = game.console;
  HighScoreEntry entry{.entry_name = entry_name_for(game), .entry_score = game.state.score};
  // While another game saves, this one waits for it in short pauses that a signal or a
  // closed terminal can end, says so when it takes a while, and gives up after a limit.
  SaveWaitNotice notice(con);
  const RecordedResult result =
      enter_high_score(game.high_score_file, std::move(entry),
                       [&notice] { return notice.wait(); }, game.table_turns);
  notice.take_away();
  con.wait_for_enter();
  show_high_scores(con, result.table);
  if (!result.saved) {
    // Below the table, so the prompt that follows still fits on the screen.
    con.set_colour(Colour::red);
    con.write_text("The high scores could not be saved.");
  }
  con.wait_for_enter();
}

}  // namespace vorn
