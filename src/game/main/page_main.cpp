// The page's entry point: the page's keyboard and screen, the system clock and random source
// under the game, and the high scores in a folder the browser keeps.
#include <exception>

#include "console/console.h"
#include "console/random_source.h"
#include "console/system_clock.h"
#include "console/web/page_terminal.h"
#include "console/web/score_folder.h"
#include "game/driver/play_games.h"

int main() {
  try {
    vorn::web::ScoreFolder scores("/scores");
    const auto table = scores.path() / "RORUDO.HST";
    // The save's own fsync already writes the folder back (emscripten does so under
    // ASYNCIFY); the look at every key wait keeps the table wherever it would not.
    vorn::web::PageTerminal page([&] { scores.keep_changes(table); });
    vorn::SystemClock clock;
    vorn::SeededRandom random;
    vorn::Console console(page, clock, random, page);
    vorn::play_games(console, random, table);
    scores.keep_changes(table);
    vorn::web::announce_game_over();
    return 0;
  } catch (const std::exception& error) {
    vorn::web::announce_failure(error.what());
    return 1;
  }
}
