// The page's entry point: the page's keyboard and screen, the system clock and random source
// under the game, and the high scores in the table the browser keeps for every tab.
#include <exception>

#include "console/console.h"
#include "console/random_source.h"
#include "console/system_clock.h"
#include "backends/web/page_tables.h"
#include "backends/web/page_terminal.h"
#include "game/driver/play_games.h"

int main() {
  try {
    vorn::web::PageTables tables("/scores");
    vorn::web::PageTerminal page;
    vorn::SystemClock clock;
    vorn::SeededRandom random;
    vorn::Console console(page, clock, random, page);
    vorn::play_games(console, random, tables.table(), &tables);
    vorn::web::announce_game_over();
    return 0;
  } catch (const std::exception& error) {
    vorn::web::announce_failure(error.what());
    return 1;
  }
}
