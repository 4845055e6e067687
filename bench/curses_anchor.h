#pragma once
// Plain ncurses, as a program that leaves the drawing to curses would use it: the yard
// the game's own back-end is timed against. Every cell of a picture goes into curses'
// window, in a colour pair per colour of the game's palette, and curses' own refresh works
// out what to send; keys are echoed by getch/addch/refresh. The colours are the game's own
// encodings for what the terminal takes: direct colour, the 256-colour entries, 16 or 8.
#include "console/display.h"
#include "console/screen.h"
#include "backends/terminal/colour_map.h"
#include "backends/terminal/layout.h"

struct screen;  // the curses SCREEN

namespace vorn::bench {

class CursesAnchor final : public Display {
 public:
  CursesAnchor(int input_fd, int output_fd, const char* type = "xterm-256color");
  ~CursesAnchor() override;
  // How the game's colours are drawn on this terminal.
  terminal::ColourDepth depth() const { return depth_; }
  CursesAnchor(const CursesAnchor&) = delete;
  CursesAnchor& operator=(const CursesAnchor&) = delete;

  void place_cursor(int row, int column) override;
  void hide_cursor() override { cursor_row_ = 0; }
  void show(const Frame& frame) override;

  // Echoes every key typed, a backspace rubbing out the one before, until input ends.
  void echo_keys();

 private:
  // The colours curses says the terminal has, once colour is started.
  void start_colours();
  void put(int line, int column, char32_t ch, Colour colour, bool reverse);

  ::screen* curses_ = nullptr;
  std::FILE* in_ = nullptr;
  std::FILE* out_ = nullptr;
  terminal::Layout layout_;
  terminal::ColourDepth depth_ = terminal::ColourDepth::none;
  int cursor_row_ = 1;
  int cursor_column_ = 1;
};

}  // namespace vorn::bench
