#pragma once
// The browser's keyboard and screen: the game's 80 x 25 model handed to the page as cells,
// and keys the page has queued since the game last asked. A wait hands the browser its
// thread back (ASYNCIFY) until a key or a timer resumes the game; nothing spins.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/display.h"
#include "console/keyboard.h"
#include "console/screen.h"

namespace vorn::web {

// A cell as the page gets it: the character's code point in the low bits, the colour above
// them, and above that a bit each for the left and the right half of a wide character and
// for a character with combining marks over it (the marks are handed over beside the
// cells), then what the text means where its colour alone would tell it. The page is told
// the layout when the program starts, so it is written only here.
inline constexpr int cell_character_bits = 21;  // every code point fits below them
inline constexpr int cell_colour_bits = 4;
inline constexpr std::uint32_t cell_left_half = 1u << (cell_character_bits + cell_colour_bits);
inline constexpr std::uint32_t cell_right_half = cell_left_half << 1;
inline constexpr std::uint32_t cell_marked = cell_left_half << 2;
inline constexpr int cell_meaning_shift = cell_character_bits + cell_colour_bits + 3;
inline constexpr int cell_meaning_bits = 2;  // Meaning's none, held and rule
static_assert(cell_meaning_shift + cell_meaning_bits <= 32, "a cell is one 32-bit number");

class PageTerminal final : public Keyboard, public Display {
 public:
  PageTerminal();

  std::optional<std::string> next_key() override;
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
