/*
 * Runs a script through play_games with the keyboard, clock, draws and high-score file all under
 * the script's control. Keys are handed over an answer at a time, when the game waits without a
 * time limit, while timed waits and sleeps only move the virtual clock. The recorder collects the
 * moments that become the transcript. Too few or too many answers are reported in the result's
 * trouble text instead of being thrown.
 */
#include "replay/played.h"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>

#include "game/driver/play_games.h"
#include "testing/virtual_clock.h"

namespace vorn::replay {

namespace {

// The script's keys as a player types them: one answer each time the game waits.
class PacedKeyboard final : public Keyboard {
 public:
  PacedKeyboard(testing::VirtualClock& clock, const std::vector<std::vector<std::string>>& answers)
      : clock_(clock), answers_(answers) {}

  std::optional<std::string> next_key() override {
    if (queue_.empty()) return std::nullopt;
    std::string key = std::move(queue_.front());
    queue_.pop_front();
    return key;
  }
  void wait_for_key(double seconds) override {
    // Keys of the current answer still queued end the wait at once, without moving the clock or
    // using another answer.
    if (!queue_.empty()) return;
    // A wait with a time limit passes as if nothing were typed, so it uses up no answer.
    if (!std::isinf(seconds)) return clock_.advance(seconds);
    // An endless wait with no answer left could never finish; play_script catches this and reports
    // it.
    if (used_ == answers_.size()) throw InputClosed();
    const auto& answer = answers_[used_++];
    queue_.assign(answer.begin(), answer.end());
  }
  void sleep(double seconds) override { clock_.advance(seconds); }
  std::size_t used() const { return used_; }

 private:
  testing::VirtualClock& clock_;
  const std::vector<std::vector<std::string>>& answers_;
  std::deque<std::string> queue_;
  std::size_t used_ = 0;
};

// The script's own draws first, then the generator as the game seeds it.
class DrawSource final : public Random {
 public:
  explicit DrawSource(const std::vector<double>& draws) : draws_(draws.begin(), draws.end()) {}
  double uniform() override {
    if (draws_.empty()) return seeded_.uniform();
    const double r = draws_.front();
    draws_.pop_front();
    return r;
  }
  // Seeding takes effect even while script draws remain, so the generator is ready when they run
  // out.
  void seed(double clock_seconds) override { seeded_.seed(clock_seconds); }

 private:
  std::deque<double> draws_;
  SeededRandom seeded_;
};

struct Folder {
  Folder() {
    // mkdtemp writes the folder's real name over the X's, so it needs this writable string and
    // path is set only afterwards.
    std::string name = (std::filesystem::temp_directory_path() / "vorn-replay-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path = name;
  }
  ~Folder() {
    // With an error code the removal reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  // A copy would remove the same folder a second time.
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  std::filesystem::path path;
};

std::optional<std::string> file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

Played play_script(const GameScript& script, const std::filesystem::path& games) {
  // Declared first, so the folder outlives everything below that uses it.
  Folder folder;
  const std::filesystem::path file = folder.path / "RORUDO.HST";
  if (!script.high_scores.empty())
    std::filesystem::copy_file(games / script.high_scores, file);

  testing::VirtualClock clock(script.clock, script.date);
  PacedKeyboard keys(clock, script.answers);
  DrawSource random(script.draws);
  Recorder recorder;
  Console console(keys, clock, random, recorder);
  // The console needs the recorder to be built, so the recorder learns of the console only here.
  recorder.attach(console);

  Played played;
  try {
    play_games(console, random, file);
  } catch (const InputClosed&) {
    played.trouble = "the script's keys ran out while the game waited for " +
                     recorder.moments().back().waiting_for;
  }
  played.answers_used = keys.used();
  if (played.trouble.empty() && keys.used() < script.answers.size())
    played.trouble = "the game ended with " + std::to_string(script.answers.size() - keys.used()) +
                     " of the script's answers left over";
  played.transcript.moments = recorder.moments();
  // Read before folder goes out of scope and takes the file with it; a file that does not exist
  // gives nullopt.
  played.transcript.high_scores = file_bytes(file);
  return played;
}

}  // namespace vorn::replay
