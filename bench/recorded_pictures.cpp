/*
 * Plays a whole game into a display that keeps each frame with the cursor as last set, and replays
 * such pictures on another display. Replay sets the cursor before each show.
 */
#include "recorded_pictures.h"

#include "headless_game.h"

namespace vorn::bench {

namespace {

class RecordingDisplay final : public Display {
 public:
  void place_cursor(int row, int column) override {
    row_ = row;
    column_ = column;
  }
  // Row 0 alone marks a hidden cursor; the old column stays and is ignored on replay.
  void hide_cursor() override { row_ = 0; }
  void show(const Frame& frame) override { pictures.push_back({frame, row_, column_}); }
  std::vector<Picture> pictures;

 private:
  int row_ = 1;
  int column_ = 1;
};

}  // namespace

std::vector<Picture> record_pictures(int kind) {
  ScratchFolder folder;
  RecordingDisplay display;
  play_answered_game(36000 + kind * 97.25, kind, folder.high_score_file(), display, true);
  // A member is not moved implicitly on return; without std::move the vector would be copied.
  return std::move(display.pictures);
}

void place_cursor(const Picture& picture, Display& display) {
  if (picture.cursor_row == 0) {
    display.hide_cursor();
  } else {
    display.place_cursor(picture.cursor_row, picture.cursor_column);
  }
}

void show_pictures(const std::vector<Picture>& pictures, Display& display) {
  for (const Picture& picture : pictures) {
    place_cursor(picture, display);
    display.show(picture.frame);
  }
}

}  // namespace vorn::bench
