#pragma once
// The console every phase writes to and reads from: items, line ends, line input,
// waits and timed pauses, over the screen model and the three seams.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/clock.h"
#include "console/colour.h"
#include "console/display.h"
#include "console/frame.h"
#include "console/key.h"
#include "console/keyboard.h"
#include "console/meaning.h"
#include "console/random_source.h"
#include "console/screen.h"

namespace vorn {

inline constexpr int input_cap = 255;  // characters a typed line may hold, marks included

class Console {
 public:
  Console(Keyboard& keyboard, Clock& clock, Random& random, Display& display);

  // Output.
  void set_text_mode();
  void clear_screen();
  void set_colour(Colour foreground, std::optional<Colour> background = std::nullopt,
                  std::optional<Colour> border = std::nullopt);
  void write_text(std::string_view text);
  void write_number(double value);
  void end_line();
  void write_line(std::string_view text);  // one item, then a line end
  // One item from the cursor to the row's end at most: what does not fit is left out, so
  // nothing of it runs onto the rows below.
  void write_within_row(std::string_view text);
  void tab_to(int column);
  void locate(int row, int column);
  // What the text written from now on means where its colour alone would tell it; like the
  // colour, it stays until set again.
  void set_meaning(Meaning meaning) { meaning_ = meaning; }

  // Input. The prompt is written first, then "? " when the question mark is asked for.
  std::string read_line(std::string_view prompt = {}, bool question_mark = true);
  double read_number(std::string_view prompt = {}, bool question_mark = true);
  // The next key as its text (see console/key.h); "" when no key is waiting.
  std::string read_key();

  // Time.
  double clock_seconds();
  std::string date_text();  // mm-dd-yyyy

  // Waits and pacing.
  void wait_for_space();
  void wait_for_enter();
  void pause();
  void pause_for(double seconds);

  // Decorations.
  void dash_rule(Colour first, Colour second);
  void school_banner();

  // The model, for the back-end and for tests.
  const Screen& screen() const { return frame_.screen; }
  // The screen with the facts gathered since the last show.
  const Frame& frame() const { return frame_; }
  Meaning meaning() const { return meaning_; }
  int row() const { return row_; }
  int column() const { return column_; }
  Colour colour() const { return colour_; }
  bool wrap_pending() const { return wrap_pending_; }

  // Shows the screen: the game is about to wait, with the cursor where the player types.
  void present(bool typing = false) {
    if (typing) {
      display_.place_cursor(row_, column_);
    } else {
      display_.hide_cursor();
    }
    display_.show(frame_);
    frame_.shown();
  }

 private:
  // A cell on the screen, its row counted with the scrolls since the item or typed line
  // began, so that it still names the same cell after the text rows have moved up.
  struct Place {
    int row = 0;
    int column = 0;
  };
  // What writing or typing one character did to the screen, for Backspace to take back.
  struct Typed {
    Place start;    // where the cursor was: a wide character may have left it blank
    int cells = 0;  // taken from start on, in reading order; 0 for a mark over another's
    Place at;       // the character's cell (a wide one's left half), or the one marked
    bool mark_shown = false;  // a mark's cell had room for it
  };

  int width_of(char32_t ch) const;
  int columns_of(const std::u32string& chars) const;
  Place place(int row, int column) const { return {row + scrolled_, column}; }
  Place place_of_cursor() const { return place(row_, column_); }
  void advance();
  void put_narrow(char32_t ch);  // the common case, nothing to take back
  // A character of 1 or 2 columns at the cursor.
  Typed put_char(char32_t ch, int width);
  // The mark over the character at `on`, or where there is none before it, over a blank.
  Typed put_mark(char32_t mark, std::optional<Place> on);
  // Either, for the width the display gives the character.
  Typed put_any(char32_t ch, std::optional<Place> last);
  // The cells from `first` to `last` of the row now hold text meaning `meaning`.
  void note_meaning(int row, int first, int last, Meaning meaning) {
    frame_.set_meaning(row, first, last, meaning);
  }
  void fit_item(int columns);
  void erase_typed(const Typed& typed);
  void next_row();
  void resolve_pending_wrap();
  std::string typed_line(std::string_view prompt, bool question_mark);
  Key wait_key(bool typing);

  Keyboard& keyboard_;
  Clock& clock_;
  Random& random_;
  Display& display_;

  Frame frame_;
  int row_ = 1;
  int column_ = 1;
  Colour colour_ = Colour::light_grey;
  Meaning meaning_ = Meaning::none;
  bool wrap_pending_ = false;
  bool text_mode_ = false;  // the program starts in the terminal's own mode
  int scrolled_ = 0;        // how often the text rows have moved up since then
  std::vector<Typed> typed_;  // what each character of the line being typed did
};

}  // namespace vorn
