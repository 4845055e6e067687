#pragma once
// The one line a game shows while it waits for another game to finish saving the table.
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace vorn {

inline constexpr std::string_view save_wait_text =
    "Waiting for another game to finish saving the high scores...";
inline constexpr double save_wait_step = 0.05;   // seconds between asks for the lock
inline constexpr double save_wait_quiet = 1.0;   // seconds of waiting before it says so
// A game's save takes a moment; what holds the turn this long is no game saving, but
// something that would stall every save (a user who may only read the folder can lock it).
inline constexpr double save_wait_limit = 10.0;

// Waits in short timed pauses; after a second it writes the line in plain colour on the
// cursor's row, and takes it away again leaving the row, cursor and colour as they were.
// After save_wait_limit seconds of the game's clock it waits no longer.
class SaveWaitNotice {
 public:
  explicit SaveWaitNotice(Console& console) : con_(console) {}
  SaveWaitNotice(const SaveWaitNotice&) = delete;
  SaveWaitNotice& operator=(const SaveWaitNotice&) = delete;

  bool wait();       // one pause, given to the lock as its wait; false once past the limit
  void take_away();  // the save is done

  bool shown() const { return shown_; }

 private:
  void show();

  Console& con_;
  double waited_ = 0;  // seconds, as the clock measured the pauses
  bool shown_ = false;
  int row_ = 0;  // the cursor's place when the line was shown
  int column_ = 0;
  // The row's cells before the line covered them: each character with its marks, and the
  // colour; nothing for the right half of a wide one, which comes back with its left half.
  struct Covered {
    std::string text;
    Colour colour = Colour::black;
  };
  std::vector<Covered> under_;
};

}  // namespace vorn
