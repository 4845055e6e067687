#pragma once
// The pictures a whole game shows, kept so that they can be drawn again and again by
// any back-end: the frame (the screen and how far it scrolled) and where the cursor
// stood, show by show.
#include <vector>

#include "console/display.h"
#include "console/screen.h"

namespace vorn::bench {

struct Picture {
  Frame frame;
  int cursor_row = 1;  // 0: no cursor in this picture
  int cursor_column = 1;
};

// Every show of the game `kind` (as the whole-game benchmark numbers them), played by the
// sensible player one key per show, as a person types.
std::vector<Picture> record_pictures(int kind);

// Tells `display` where the picture's cursor stands, or that it has none.
void place_cursor(const Picture& picture, Display& display);

// Shows the pictures in turn on `display`.
void show_pictures(const std::vector<Picture>& pictures, Display& display);

}  // namespace vorn::bench
