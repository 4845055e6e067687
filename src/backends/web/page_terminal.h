#pragma once
// The browser's keyboard and screen: the game's 80 x 25 model handed to the page as cells,
// and keys the page has queued since the game last asked. A wait hands the browser its
// thread back (ASYNCIFY) until a key or a timer resumes the game; nothing spins.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backends/web/cell_packing.h"
#include "console/display.h"
#include "console/keyboard.h"
#include "console/screen.h"

namespace vorn::web {

class PageTerminal final : public Keyboard, public Display {
 public:
  PageTerminal();

  std::optional<Key> next_key() override;
  void wait_for_key(double seconds) override;
  void sleep(double seconds) override;

  void place_cursor(int row, int column) override;
  // Row 0 is off the page: no cursor in the title picture, the pauses and the Space waits.
  void hide_cursor() override { cursor_row_ = 0; }
  void show(const Frame& frame) override;

 private:
  // One cell a number, packed as above.
  std::array<std::uint32_t, screen_rows * screen_columns> cells_{};
  // The cells with marks over their characters, and the marks of each, a line apiece.
  std::vector<std::uint32_t> marked_;
  std::string marks_;
  int cursor_row_ = 1;
  int cursor_column_ = 1;
};

// The program has ended: the page says the game is over and offers a new one.
void announce_game_over();
// The program has stopped on an error the player should see.
void announce_failure(const std::string& what);

}  // namespace vorn::web
