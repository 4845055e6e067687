#pragma once
// Whole games with nobody at the keyboard: a sensible player answers from the screen on a
// virtual clock, so a game costs only the work the game itself does.
#include <cstddef>
#include <deque>
#include <filesystem>

#include "console/display.h"
#include "console/key.h"
#include "testing/files.h"

namespace vorn::bench {

using testing::Storage;

// A folder of its own for RORUDO.HST: in memory unless asked for the disk, so that a game's
// figure is the game's own work rather than the wait for the disk.
class ScratchFolder : public testing::ScratchFolder {
 public:
  explicit ScratchFolder(Storage storage = Storage::memory)
      : testing::ScratchFolder("bench", storage) {}
};

struct GameRecord {
  std::deque<Key> keys;   // every key the player typed, in order
  std::size_t shows = 0;  // how often the game showed the screen
};

// One game from the title picture to the closing credits, started at `start_clock`
// seconds since midnight (which seeds the game's draws) with the player's choices drawn
// from `player_seed`. With `one_key_per_show` the keys come one at a time, as from a
// person typing, so every keystroke's echo is shown.
GameRecord play_answered_game(double start_clock, double player_seed,
                              const std::filesystem::path& high_score_file, Display& display,
                              bool one_key_per_show = false);

// The same game again from its recorded keys: no screen reading, only the game.
void replay_game(double start_clock, const std::deque<Key>& keys,
                 const std::filesystem::path& high_score_file, Display& display);

}  // namespace vorn::bench
