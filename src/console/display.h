#pragma once
// The display seam: shows the screen model. Called whenever the game is about to wait,
// so the terminal gets one update per wait rather than one per write. Each show hands over
// the frame: the screen with what the console did to it since the last show.
#include "console/character_width.h"
#include "console/frame.h"

namespace vorn {

class Display {
 public:
  virtual ~Display() = default;
  virtual void show(const Frame& frame) = 0;
  // The game has started to wait for a typed line or for the space bar: the moments a
  // recorded game is checked at. The real terminal ignores it.
  virtual void awaiting_input(const Frame& /*frame*/) {}
  // Where the cursor stands for the show that follows, where the player types; a display
  // without one ignores it.
  virtual void place_cursor(int /*row*/, int /*column*/) {}
  // No cursor in the show that follows: nothing is typed there.
  virtual void hide_cursor() {}
  // The columns the display gives a character beyond ASCII: 0 (a combining mark, drawn
  // over the character before it), 1 or 2. The game's own answer unless the display's
  // differs, as a terminal's may under the player's locale.
  virtual int width(char32_t ch) const { return built_in_width(ch); }
};

// For headless play: nothing is shown.
class NullDisplay final : public Display {
 public:
  void show(const Frame&) override {}
};

}  // namespace vorn
