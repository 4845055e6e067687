// The cursor is shown where the player types and nowhere else.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/key.h"
#include "testing/scripted_random.h"
#include "testing/virtual_clock.h"

namespace vorn {
namespace {

using Place = std::optional<std::pair<int, int>>;  // row and column, or no cursor

// Keeps the cursor of every show.
class CursorDisplay final : public Display {
 public:
  void place_cursor(int row, int column) override { cursor_ = std::pair{row, column}; }
  void hide_cursor() override { cursor_.reset(); }
  void show(const Frame&) override { shows.push_back(cursor_); }
  std::vector<Place> shows;

 private:
  Place cursor_ = std::pair{1, 1};  // a display that is never told shows it
};

// Hands over each key only after the game has looked once and found none, so the screen
// is shown before every key, as it is for a person typing.
class KeysOneByOne final : public Keyboard {
 public:
  explicit KeysOneByOne(testing::VirtualClock& clock) : clock_(clock) {}
  void press(Key key) { keys_.push_back(key); }
  std::optional<Key> next_key() override {
    if (keys_.empty() || !ready_) return std::nullopt;
    ready_ = false;
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void wait_for_key(double) override {
    if (keys_.empty()) throw InputClosed();
    ready_ = true;
  }
  void sleep(double seconds) override { clock_.advance(seconds); }

 private:
  testing::VirtualClock& clock_;
  std::deque<Key> keys_;
  bool ready_ = false;
};

struct CursorRig {
  testing::VirtualClock clock;
  KeysOneByOne keys{clock};
  testing::ScriptedRandom draws;
  CursorDisplay display;
  Console console{keys, clock, draws, display};
};

TEST(Cursor, ShowsAtATypedLineAndNotInPausesOrSpaceWaits) {
  CursorRig rig;
  Console& con = rig.console;
  rig.keys.press(Key(U'A'));
  rig.keys.press(key::enter);
  rig.keys.press(Key(U'x'));  // not a space: the wait goes on, still without a cursor
  rig.keys.press(key::space);

  con.pause_for(1);
  EXPECT_EQ(rig.display.shows, (std::vector<Place>{std::nullopt})) << "a timed pause";

  rig.display.shows.clear();
  con.read_line("Enter your name:", false);
  EXPECT_EQ(rig.display.shows, (std::vector<Place>{std::pair{1, 17}, std::pair{1, 18}}))
      << "before the key and after its echo";

  rig.display.shows.clear();
  con.wait_for_space();
  EXPECT_EQ(rig.display.shows, (std::vector<Place>{std::nullopt, std::nullopt}));
}

}  // namespace
}  // namespace vorn
