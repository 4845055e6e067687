#pragma once
// The real keyboard and screen: the game's 80 x 25 model shown on an ncursesw terminal,
// and keys read from it. Waits sleep in the operating system until a key, a signal or the
// end of the wait; nothing spins. The plain C locale, which names no encoding, is taken
// as UTF-8 (LC_CTYPE becomes C.UTF-8), as nearly every terminal speaks it. Flow control
// (Ctrl+S, Ctrl+Q) is off while the game has the terminal.
#include <array>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/display.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "backends/terminal/capabilities.h"
#include "backends/terminal/colour_map.h"
#include "backends/terminal/input_parser.h"
#include "backends/terminal/key_queue.h"
#include "backends/terminal/layout.h"
#include "backends/terminal/output.h"
#include "backends/terminal/terminal_query.h"

struct screen;   // the curses SCREEN
struct _win_st;  // a curses WINDOW

namespace vorn::terminal {

// The terminal cannot be used: unknown type, no cursor addressing, no descriptors.
struct TerminalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The terminal's description cannot place the cursor (dumb, an editor's shell buffer, a
// printing terminal): the game's screen cannot be drawn, though lines of text can.
struct CannotPlaceCursor : TerminalError {
  using TerminalError::TerminalError;
};

// A terminal at hand answers within a few milliseconds; the player should not see the wait.
inline constexpr double first_picture_wait = 0.08;
// Over the slowest links an answer may take this long to come whole: until then what begins
// like one is held for the rest, however slowly it comes; later, an answer is known (taken
// and dropped) only where it comes as fast as a key's sequence, and the rest are the keys
// they look like.
inline constexpr double late_answer_time = 10;

struct TerminalSetup {
  int input_fd = 0;
  int output_fd = 1;
  const char* type = nullptr;  // the terminal description; TERM when none is given
  int escape_delay_ms = 50;    // long enough that arrow keys arrive whole
  // What the emulator announces of its colours; COLORTERM when none is given.
  const char* announced_colours = nullptr;
  // Whether the player wants no colours (not empty); NO_COLOR when none is given.
  const char* no_colour = nullptr;
  bool theme_colours = false;  // the theme's own shades of 0-15 rather than the PC's
  // Ask the terminal itself, at start, whether it shows more colours than its description
  // says. The first picture waits this long in all for the answers; one that comes later
  // still switches the colours, and the screen is drawn again in them.
  bool ask_terminal = false;
  double answer_wait = first_picture_wait;
  double late_answers = late_answer_time;  // from the last round asked
};

class CursesTerminal final : public Keyboard, public Display {
 public:
  explicit CursesTerminal(TerminalSetup setup = {});
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  std::optional<Key> next_key() override;
  void wait_for_key(double seconds) override;
  void sleep(double seconds) override;

  void place_cursor(int row, int column) override;
  void hide_cursor() override { cursor_shown_ = false; }
  void show(const Frame& frame) override;
  // As the terminal shows the character under the player's locale (wcwidth).
  int width(char32_t ch) const override;

  // The game has ended normally: its last screen, the closing credits, stays on the
  // terminal's own screen when the program leaves the game's screen.
  void keep_last_screen() { keep_last_screen_ = true; }

  const Layout& layout() const { return layout_; }
  ColourDepth colour_depth() const { return depth_; }
  // What is on the terminal at a line and column, both from 0.
  ShownCell shown(int line, int column) const;

 private:
  void ask_terminal();
  void ask(std::string_view round);
  // Only a terminal that passes over control strings it does not know hears the second
  // round, once it has said so; whether it was sent now.
  bool ask_again_if_due();
  // What the answers read since the last look bring: a second round, more colours.
  void heed_answers();
  // The colours the facts give, and what shows the palette in them.
  Controls use_colours();
  void wait(double seconds, bool until_key);
  void sleep_in_poll(double seconds);
  enum class Read { some, none, ended };
  // One read of what is waiting, as much as the buffer holds: keys, answers, or the end.
  Read read_input();
  void act_on_signals();
  void suspend();
  void resize();
  void release();
  void print_last_screen();
  // Draws the last screen shown; `scrolled`: how far its text rows moved up since the last
  // picture (0 for a picture drawn again).
  void render(int scrolled = 0);
  // `afresh`: the picture holds nothing of the last one, so every row is drawn.
  void draw_game(bool afresh);
  enum class RowChange { none, cells, marks };  // marks: cells with marks changed, or may have
  static RowChange row_change(const Screen& before, const Screen& now, int row);
  void draw_notice();
  ShownCell shown_cell(char32_t ch, Colour colour, bool reverse) const;
  // The model's cells of a row as the terminal shows them.
  void shown_row(const Screen& screen, int row, ShownCell* out);
  void put(int line, int column, char32_t ch, Colour colour, bool reverse);
  void send(const std::string& bytes);
  void leave_screen();

  TerminalSetup setup_;
  std::FILE* in_ = nullptr;
  std::FILE* out_ = nullptr;
  ::screen* curses_ = nullptr;
  // A window never drawn in, so that curses puts the keypad in the mode the description's
  // key sequences are for; the keys themselves are read without curses.
  ::_win_st* keys_window_ = nullptr;
  std::optional<ScreenOutput> output_;
  std::vector<ShownCell> picture_;  // the next picture, line by line
  ColourConventions conventions_;
  ColourFacts facts_;  // takes the conventions' text, which lives as long
  ColourDepth depth_ = ColourDepth::none;
  // Each palette colour as the terminal shows it, worked out once.
  std::array<ShownCell, palette_size> inks_{};
  bool only_game_last_ = false;     // the last picture held the game's cells and blanks
  Layout layout_;
  InputParser input_;
  int rounds_sent_ = 0;
  std::vector<char> bytes_;  // what one read takes
  KeyQueue keys_;
  // Everything waiting was read and handed over since the game last found no key.
  bool read_all_ = false;
  std::optional<Screen> model_;  // the last screen shown, for redraws
  // Each row of the screen shown is the same as in the one shown before it.
  std::array<bool, screen_rows> row_as_drawn_{};
  std::vector<bool> same_lines_;  // of the picture, the lines as in the last one
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  bool cursor_shown_ = false;  // only where the player types
  bool keep_last_screen_ = false;
};

}  // namespace vorn::terminal
