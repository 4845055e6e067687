// A game's result entered, saved and shown: the waits around the table, the year in
// the name, and a file that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "console/key.h"
#include "results/high_score_file.h"
#include "testing/high_score_file_testing.h"
#include "results/record_result.h"
#include "results/save_wait_notice.h"
#include "testing/rig.h"
#include "testing/screen_checks.h"
#include "testing/watched_keyboard.h"

namespace vorn {
namespace {

using testing::colours_are;
using testing::paint;
using testing::row_is;
using testing::filler_lines;
using testing::read_bytes;
using testing::repeat;

// Puts the console in the state a finished game leaves: a score of 37.5 and a grade line on row 1,
// with the cursor on row 2. A test queues Enter lines for the waits it wants to pass, and the
// first wait without one throws InputClosed, which freezes the screen there for checking.
struct RecordResult : ::testing::Test {
  testing::GameRig rig;
  // Refers to the rig's live screen, so it follows each change. It has to be declared after `rig`,
  // from which it is set up.
  const Screen& screen = rig.screen();

  void SetUp() override {
    rig.state().score = 37.5f;
    rig.console.clear_screen();
    rig.console.write_line("That amounts to a grade D");
  }
};

TEST_F(RecordResult, SavesBeforeTheFirstWaitBelowTheGradeLines) {
  // The file already holds the result when the first wait fails, so a player who closes the
  // terminal at that prompt does not lose it.
  EXPECT_THROW(record_result(rig.game), InputClosed);  // no Enter: it stops at the first wait
  EXPECT_EQ(read_bytes(rig.game.high_score_file),
            " 1 \r\nTester  (2026)\r\n 37.5 \r\n" + repeat(filler_lines, 19));
  EXPECT_TRUE(row_is(screen, 1, "That amounts to a grade D"));
  EXPECT_TRUE(row_is(screen, 3, "Press Enter"));
}

TEST_F(RecordResult, WhileAnotherGameSavesItSaysSoUntilTheSaveIsDone) {
  EXPECT_THROW(record_result(rig.game), InputClosed);
  // A copy, to be compared with the screen of the second run, which has to wait.
  const Screen undisturbed = screen;  // the same game when no other one was saving

  testing::GameRig waiting;
  // Held through a pointer so that the callback can let go of the lock in the middle of the wait.
  auto other_game = std::make_unique<HighScoreLock>(waiting.game.high_score_file);
  int pauses = 0;
  std::string early, late;
  // The keyboard needs its callback before the console that reads from it exists, so the pointer
  // is filled in once the console is built.
  const Console* shown = nullptr;  // the console on these keys
  // Runs at each pause of the wait. At the 15th the notice must not be up yet, at the 40th it must
  // be, and at the 60th the other save ends.
  testing::WatchedKeyboard keys(waiting.keys, [&] {
    ++pauses;
    if (pauses == 15) early = shown->screen().row_text(2);
    if (pauses == 40) late = shown->screen().row_text(2);
    if (pauses == 60) other_game.reset();  // it has saved
  });
  Console con(keys, waiting.clock, waiting.draws, waiting.display);
  shown = &con;
  Game game(con, waiting.draws, waiting.game.high_score_file);
  game.state = waiting.state();
  game.state.score = 37.5f;
  con.clear_screen();
  con.write_line("That amounts to a grade D");
  EXPECT_THROW(record_result(game), InputClosed);
  // No further pause follows the release: the next try gets the lock.
  EXPECT_EQ(pauses, 60);
  EXPECT_EQ(early, std::string(80, ' '));
  EXPECT_EQ(late.substr(0, save_wait_text.size()), save_wait_text);
  // The notice must leave nothing behind, so the screen equals that of a game that never waited.
  EXPECT_EQ(con.screen(), undisturbed) << testing::dump(con.screen());
  EXPECT_EQ(read_bytes(game.high_score_file), read_bytes(rig.game.high_score_file));
}

TEST_F(RecordResult, AGameWaitsTenSecondsForAnotherSaveThenShowsItsEntryUnsaved) {
  testing::write_bytes(rig.game.high_score_file, testing::one_game_table);
  // Held for good, as by a user who may only read the folder.
  const HighScoreLock holder(rig.game.high_score_file);
  ASSERT_TRUE(holder.held());
  // One Enter passes the first wait, so the exception comes from the one below the table.
  rig.keys.line("");
  const double started = rig.clock.elapsed_total();
  EXPECT_THROW(record_result(rig.game), InputClosed);  // at the wait below the table
  const double waited = rig.clock.elapsed_total() - started;
  // The small margin allows for rounding when many short pauses are added up.
  EXPECT_GE(waited, save_wait_limit - 1e-6);
  EXPECT_LT(waited, save_wait_limit + 1);
  // The table shown holds the new entry above Ann's although it could not be saved; the file
  // itself keeps its old bytes.
  EXPECT_TRUE(row_is(screen, 3, "Tester  (2026)                  scored   37.5  points."));
  EXPECT_TRUE(row_is(screen, 4, "Ann  (2025)                     scored   30  points."));
  EXPECT_TRUE(row_is(screen, 23, "The high scores could not be saved."));
  EXPECT_TRUE(row_is(screen, 24, "Press Enter"));
  EXPECT_EQ(read_bytes(rig.game.high_score_file), testing::one_game_table);
}

TEST_F(RecordResult, ShowsTheTableAndWaitsBelowIt) {
  rig.keys.line("");
  EXPECT_THROW(record_result(rig.game), InputClosed);  // at the second wait
  // Twenty entries fill rows 3 to 22 and leave the cursor on row 23. The prompt leaves that row
  // blank and takes row 24, the last one, so nothing scrolls.
  EXPECT_TRUE(row_is(screen, 1, "High Scores"));
  EXPECT_TRUE(row_is(screen, 3, "Tester  (2026)                  scored   37.5  points."));
  EXPECT_TRUE(row_is(screen, 22, "Dr.Vorn  (1993)                 scored   0  points."));
  EXPECT_TRUE(row_is(screen, 23, ""));
  EXPECT_TRUE(row_is(screen, 24, "Press Enter"));
  EXPECT_TRUE(colours_are(screen, 24, paint("Press Enter", '7')));
}

TEST_F(RecordResult, ReturnsOnceBothWaitsAreOver) {
  // One Enter for each wait. None may be left over, or the next prompt of the game would be
  // answered by it.
  rig.keys.line("").line("");
  record_result(rig.game);
  EXPECT_EQ(rig.keys.keys_left(), 0u);
  // Enter on the bottom row scrolled the table up by one.
  EXPECT_TRUE(row_is(screen, 2, "Tester  (2026)                  scored   37.5  points."));
  EXPECT_TRUE(row_is(screen, 23, "Press Enter"));
}

TEST_F(RecordResult, TheNameCarriesTheYearOfTheDayOfPlay) {
  // The year in the name is the last four characters of the console's date, so setting the clock
  // to 1999 is enough to change it. The comma in the player's name also sends it through the
  // quoted form in the file.
  rig.clock = testing::VirtualClock(10 * 3600.0, {1999, 7, 4});
  rig.state().player_name = "Smith, John";
  rig.keys.line("").line("");
  record_result(rig.game);
  EXPECT_EQ(read_bytes(rig.game.high_score_file),
            " 1 \r\n\"Smith, John  (1999)\"\r\n 37.5 \r\n" + repeat(filler_lines, 19));
}

TEST_F(RecordResult, AControlOfTheWritingDirectionInANameIsKeptInTheFileButNeverShown) {
  // The file keeps the character as it is, since it is no reason for quotes. On the screen a
  // question mark takes its column, so the score text still starts at column 32.
  rig.state().player_name = "\u202eAnn";  // would show the rest of the row right to left
  rig.keys.line("");
  EXPECT_THROW(record_result(rig.game), InputClosed);  // at the wait below the table
  EXPECT_EQ(read_bytes(rig.game.high_score_file),
            " 1 \r\n\u202eAnn  (2026)\r\n 37.5 \r\n" + repeat(filler_lines, 19));
  EXPECT_TRUE(row_is(screen, 3, "?Ann  (2026)                    scored   37.5  points."));
}

TEST_F(RecordResult, EveryGameFindsTheTableTheLastOneLeft) {
  // Two Enters for each game. The second game has to read the first one's file to reach a count of
  // 2 and to place its 12 below 37.5.
  rig.keys.line("").line("").line("").line("");
  record_result(rig.game);
  rig.state().player_name = "Second";
  rig.state().score = 12;
  record_result(rig.game);
  EXPECT_EQ(read_bytes(rig.game.high_score_file),
            " 2 \r\nTester  (2026)\r\n 37.5 \r\nSecond  (2026)\r\n 12 \r\n" +
                repeat(filler_lines, 18));
}

TEST_F(RecordResult, AnUnwritableFileIsReportedInRedUnderTheTableAndTheGameGoesOn) {
  // The folder does not exist, so the file cannot be created in it.
  rig.game.high_score_file = rig.folder / "no such folder" / "RORUDO.HST";
  rig.keys.line("");
  EXPECT_THROW(record_result(rig.game), InputClosed);
  EXPECT_TRUE(row_is(screen, 3, "Tester  (2026)                  scored   37.5  points."));
  // The message has no line end, so the cursor stays on row 23 and the prompt still fits on row 24
  // with the whole table in view.
  EXPECT_TRUE(row_is(screen, 23, "The high scores could not be saved."));
  EXPECT_TRUE(colours_are(screen, 23, paint("The high scores could not be saved.", '4')));
  EXPECT_TRUE(row_is(screen, 24, "Press Enter"));

  // The first rig's input has run out, so a new one with both Enters shows that record_result
  // returns normally after a failed save.
  testing::GameRig again;
  again.game.high_score_file = rig.game.high_score_file;
  again.keys.line("").line("");
  record_result(again.game);
  EXPECT_EQ(again.keys.keys_left(), 0u);
}

}  // namespace
}  // namespace vorn
