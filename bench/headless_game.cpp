/*
 * Runs complete games on a virtual clock, with the keyboard and display passed in through the
 * console. play_answered_game lets a simulated player choose the keys and returns them with a
 * count of the screens shown; replay_game feeds such keys back without the player. A replay
 * matches only if it gets the same start clock as the recorded game. ScratchFolder supplies a
 * separate directory for the score file and deletes it at the end of its life.
 */
#include "headless_game.h"

#include <atomic>
#include <optional>
#include <system_error>

#include <unistd.h>

#include "console/console.h"
#include "console/random_source.h"
#include "game/driver/play_games.h"
#include "testing/answering_keyboard.h"
#include "testing/scripted_keyboard.h"
#include "testing/virtual_clock.h"

namespace vorn::bench {

namespace {

// Counts the shows on the way to the display underneath.
class CountingDisplay final : public Display {
 public:
  explicit CountingDisplay(Display& inner) : inner_(inner) {}
  void show(const Screen& screen) override {
    ++shows;
    inner_.show(screen);
  }
  // Forwarded without counting: shows stands for calls of show alone.
  void awaiting_input(const Screen& screen) override { inner_.awaiting_input(screen); }
  void place_cursor(int row, int column) override { inner_.place_cursor(row, column); }
  void hide_cursor() override { inner_.hide_cursor(); }
  std::size_t shows = 0;

 private:
  Display& inner_;
};

// Hands over one key per look, so that the game shows the screen between keystrokes.
class OneKeyAtATime final : public Keyboard {
 public:
  explicit OneKeyAtATime(Keyboard& inner) : inner_(inner) {}
  std::optional<std::string> next_key() override {
    // After a key the next look finds nothing, and the one after asks the inner keyboard again. An
    // empty answer from inside leaves the flag clear, so it adds no further empty look.
    if (just_gave_) {
      just_gave_ = false;
      return std::nullopt;
    }
    auto key = inner_.next_key();
    just_gave_ = key.has_value();
    return key;
  }
  void wait_for_key(double seconds) override { inner_.wait_for_key(seconds); }
  void sleep(double seconds) override { inner_.sleep(seconds); }

 private:
  Keyboard& inner_;
  bool just_gave_ = false;
};

}  // namespace

ScratchFolder::ScratchFolder(Storage storage) {
  static std::atomic<int> counter{0};
  const std::filesystem::path in_memory = "/dev/shm";
  // Falls back to the temporary directory where the in-memory one does not exist.
  const bool memory = storage == Storage::memory && std::filesystem::is_directory(in_memory);
  path_ = (memory ? in_memory : std::filesystem::temp_directory_path()) /
          ("vorn-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process id and counter keep live folders apart, but ids are reused, so remains of an earlier
  // process under this name are cleared first.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The error-code form is used because an exception must not leave a destructor.
  std::filesystem::remove_all(path_, ignored);
}

GameRecord play_answered_game(double start_clock, double player_seed,
                              const std::filesystem::path& high_score_file, Display& display,
                              bool one_key_per_show) {
  testing::VirtualClock clock(start_clock);
  // The player draws from a generator of its own, so its choices do not advance the game's;
  // otherwise a replay, which has no player, would see different draws.
  SeededRandom choices;
  choices.seed(player_seed);
  testing::AnsweringKeyboard answers(clock, testing::sensible_player(choices));
  OneKeyAtATime typist(answers);
  Keyboard& keyboard = one_key_per_show ? static_cast<Keyboard&>(typist) : answers;
  SeededRandom random;
  CountingDisplay counted(display);
  Console console(keyboard, clock, random, counted);
  // The console needs its keyboard to be built and the player needs the console, so the two are
  // joined here, before the game first asks for a key.
  answers.attach(console);
  play_games(console, random, high_score_file);
  return {answers.record(), counted.shows};
}

void replay_game(double start_clock, const std::deque<std::string>& keys,
                 const std::filesystem::path& high_score_file, Display& display) {
  testing::VirtualClock clock(start_clock);
  testing::ScriptedKeyboard keyboard(clock);
  // All keys are queued in recorded order before the game starts.
  for (const std::string& key : keys) keyboard.press(key);
  SeededRandom random;
  Console console(keyboard, clock, random, display);
  play_games(console, random, high_score_file);
}

}  // namespace vorn::bench
