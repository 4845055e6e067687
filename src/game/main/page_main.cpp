// The page's entry point: the page's keyboard and screen, the system clock and random source
// under the game, and the high scores in the table the browser keeps for every tab; the game
// kept for the tab as it is played, and taken up where it was after a reload.
#include <exception>
#include <string>

#include "backends/kept/kept_game.h"
#include "backends/web/page_kept_game.h"
#include "backends/web/page_tables.h"
#include "backends/web/page_terminal.h"
#include "console/console.h"
#include "console/random_source.h"
#include "console/system_clock.h"
#include "game/driver/play_games.h"

int main() {
  try {
    vorn::web::PageTables tables("/scores");
    vorn::web::PageTerminal page;
    vorn::SystemClock clock;
    vorn::SeededRandom random;
    std::string kept = vorn::web::kept_record();
    for (;;) {
      try {
        vorn::kept::KeptGame game(page, clock, page, tables, &tables, kept,
                                  vorn::web::keep_record);
        vorn::Console console(game, game, random, game);
        vorn::play_games(console, random, tables.table(), &game);
        break;
      } catch (const vorn::kept::CannotFollow& why) {
        // Nothing was drawn while it was played back: a new game starts on a clear page.
        vorn::web::cannot_take_up(why.what());
        kept.clear();
      }
    }
    vorn::web::forget_record();
    vorn::web::announce_game_over();
    return 0;
  } catch (const std::exception& error) {
    vorn::web::forget_record();
    vorn::web::announce_failure(error.what());
    return 1;
  }
}
