// A game's result entered in the table's turn, as the page's games share one table: the turn
// taken before the table is read and kept after it is saved, its waits the game's own, and a
// save that another game overtook entered again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/file_turns.h"
#include "results/high_score_file.h"
#include "testing/high_score_file_testing.h"
#include "results/record_result.h"
#include "results/save_wait_notice.h"
#include "testing/rig.h"
#include "testing/screen_checks.h"

namespace vorn {
namespace {

using testing::filler_lines;
using testing::read_bytes;
using testing::repeat;
using testing::row_is;
using testing::write_bytes;

// Another game's save, as it stands in the file once that game is done.
const std::string others_table = " 6 \r\nOther  (2025)\r\n 50 \r\n" + repeat(filler_lines, 19);

// Turns whose every step is written down; each turn in `script` says what the other games
// did to the file while this game waited for it, and how keeping what it wrote went.
class ScriptedTurns final : public FileTurns {
 public:
  struct Step {
    int waits = 0;                // the asks before the turn is free
    std::function<void()> once_free;  // a look at the game then
    std::string written_before;   // another game's table, saved before the turn begins
    FileTurn::Kept kept = FileTurn::Kept::lasting;
    std::string written_meanwhile;  // another game's, saved while this turn ran out
  };

  explicit ScriptedTurns(std::vector<Step> script) : script_(std::move(script)) {}

  std::unique_ptr<FileTurn> take(const std::filesystem::path& file, const TurnWait& wait) override {
    const Step step = script_.at(turns_taken_++);
    for (int ask = 0; ask < step.waits; ++ask)
      if (!wait()) return nullptr;
    if (step.once_free) step.once_free();
    log.push_back("take");
    if (!step.written_before.empty()) write_bytes(file, step.written_before);
    return std::make_unique<Turn>(*this, file, step);
  }

  std::vector<std::string> log;
  std::vector<std::string> kept_files;  // the file as it stood at each keep

 private:
  class Turn final : public FileTurn {
   public:
    Turn(ScriptedTurns& turns, std::filesystem::path file, Step step)
        : turns_(turns), file_(std::move(file)), step_(std::move(step)) {}
    ~Turn() override { turns_.log.push_back("end"); }
    bool held() const override { return true; }
    Kept keep() override {
      turns_.log.push_back("keep");
      turns_.kept_files.push_back(read_bytes(file_));
      if (!step_.written_meanwhile.empty()) write_bytes(file_, step_.written_meanwhile);
      return step_.kept;
    }

   private:
    ScriptedTurns& turns_;
    std::filesystem::path file_;
    Step step_;
  };

  std::vector<Step> script_;
  std::size_t turns_taken_ = 0;
};

const HighScoreEntry ours{.entry_name = "Tester  (2026)", .entry_score = 37.5f};
const std::string both_entries =
    " 7 \r\nOther  (2025)\r\n 50 \r\nTester  (2026)\r\n 37.5 \r\n" + repeat(filler_lines, 18);

TEST(TableTurns, TheGameWaitsInItsOwnPausesThenReadsSavesAndKeepsWithinOneTurn) {
  testing::GameRig rig;
  rig.state().score = 37.5f;
  rig.console.clear_screen();
  rig.console.write_line("That amounts to a grade D");
  // Well over the second after which the game says that it waits.
  const int asks = static_cast<int>(3 * save_wait_quiet / save_wait_step);
  std::string waiting_row;
  ScriptedTurns::Step step;
  step.waits = asks;
  step.once_free = [&] { waiting_row = rig.screen().row_text(2); };
  step.written_before = others_table;
  ScriptedTurns turns({step});
  rig.game.table_turns = &turns;
  const double started = rig.clock.seconds_since_midnight();

  EXPECT_THROW(record_result(rig.game), InputClosed);  // at the Press Enter after the save
  EXPECT_NEAR(rig.clock.seconds_since_midnight() - started, asks * save_wait_step, 1e-6);
  EXPECT_EQ(turns.log, (std::vector<std::string>{"take", "keep", "end"}));
  EXPECT_EQ(turns.kept_files, std::vector<std::string>{both_entries});
  EXPECT_EQ(read_bytes(rig.game.high_score_file), both_entries);
  EXPECT_EQ(waiting_row.substr(0, save_wait_text.size()), save_wait_text);
  EXPECT_TRUE(row_is(rig.screen(), 2, "")) << "the waiting line was not taken away";
}

TEST(TableTurns, ATurnAnotherGameHoldsTooLongIsGivenUpAndTheTableLeftAlone) {
  testing::GameRig rig;
  rig.state().score = 37.5f;
  write_bytes(rig.game.high_score_file, others_table);
  ScriptedTurns::Step held_for_good;
  held_for_good.waits = 1'000'000;
  ScriptedTurns turns({held_for_good});
  rig.game.table_turns = &turns;
  rig.keys.line("");
  const double started = rig.clock.elapsed_total();
  EXPECT_THROW(record_result(rig.game), InputClosed);  // at the wait below the table
  EXPECT_NEAR(rig.clock.elapsed_total() - started, save_wait_limit, 2 * save_wait_step);
  EXPECT_TRUE(turns.log.empty()) << "a turn was taken or kept";
  EXPECT_EQ(read_bytes(rig.game.high_score_file), others_table);
  EXPECT_TRUE(row_is(rig.screen(), 3, "Other  (2025)                   scored   50  points."));
  EXPECT_TRUE(row_is(rig.screen(), 4, "Tester  (2026)                  scored   37.5  points."));
  EXPECT_TRUE(row_is(rig.screen(), 23, "The high scores could not be saved."));
}

TEST(TableTurns, AResultWhoseTurnWasOvertakenIsEnteredAgainInTheTableAsItIsThen) {
  testing::GameRig rig;
  ScriptedTurns::Step overtaken;
  overtaken.kept = FileTurn::Kept::overtaken;
  overtaken.written_meanwhile = others_table;
  ScriptedTurns turns({overtaken, {}});
  const RecordedResult result = enter_high_score(rig.game.high_score_file, ours, {}, &turns);
  EXPECT_TRUE(result.saved);
  EXPECT_EQ(turns.log, (std::vector<std::string>{"take", "keep", "end", "take", "keep", "end"}));
  EXPECT_EQ(turns.kept_files.back(), both_entries);
  EXPECT_EQ(read_bytes(rig.game.high_score_file), both_entries);
  EXPECT_EQ(result.table.games_recorded, 7);
}

TEST(TableTurns, ASaveThatCannotBeKeptIsReportedAsNotSaved) {
  testing::GameRig rig;
  ScriptedTurns::Step lost;
  lost.written_before = others_table;
  lost.kept = FileTurn::Kept::lost;
  ScriptedTurns turns({lost});
  const RecordedResult result = enter_high_score(rig.game.high_score_file, ours, {}, &turns);
  EXPECT_FALSE(result.saved);
  EXPECT_EQ(result.table.entries[1].entry_name, ours.entry_name);  // still shown in the table
  EXPECT_EQ(turns.log, (std::vector<std::string>{"take", "keep", "end"}));
}

}  // namespace
}  // namespace vorn
