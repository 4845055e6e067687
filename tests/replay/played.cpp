/*
 * Plays one script against the whole game on a virtual clock and gathers the screens, the
 * high-score file and any mismatch with the script's keys. PacedKeyboard releases one answer at
 * each unbounded wait, DrawSource supplies the random numbers and a Recorder collects the moments.
 * When the answers run out the keyboard throws InputClosed, which leaves the game and is turned
 * into the trouble text by play_script.
 */
#include "replay/played.h"

#include <cmath>
#include <deque>

#include "testing/files.h"
#include "testing/virtual_clock.h"
#include "testing/whole_game/whole_game.h"

namespace vorn::replay {

namespace {

// The script's keys as a player types them: one answer each time the game waits.
class PacedKeyboard final : public Keyboard {
 public:
  PacedKeyboard(testing::VirtualClock& clock, const std::vector<std::vector<Key>>& answers)
      : clock_(clock), answers_(answers) {}

  std::optional<Key> next_key() override {
    if (queue_.empty()) return std::nullopt;
    const Key key = queue_.front();
    queue_.pop_front();
    return key;
  }
  // A finite wait only moves the virtual clock and uses up no answer; an infinite one queues the
  // next answer whole. Keys still queued make the wait return at once, so one answer can serve
  // several reads.
  void wait_for_key(double seconds) override {
    if (!queue_.empty()) return;
    if (!std::isinf(seconds)) return clock_.advance(seconds);
    if (used_ == answers_.size()) throw InputClosed();
    const auto& answer = answers_[used_++];
    queue_.assign(answer.begin(), answer.end());
  }
  void sleep(double seconds) override { clock_.advance(seconds); }
  std::size_t used() const { return used_; }

 private:
  testing::VirtualClock& clock_;
  const std::vector<std::vector<Key>>& answers_;
  std::deque<Key> queue_;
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
  // The seed reaches the generator even while script draws remain, so the seeded sequence begins
  // at its start once they are used up.
  void seed(double clock_seconds) override { seeded_.seed(clock_seconds); }

 private:
  std::deque<double> draws_;
  SeededRandom seeded_;
};

}  // namespace

Played play_script(const GameScript& script, const std::filesystem::path& games) {
  const testing::ScratchFolder folder("replay");
  const std::filesystem::path file = folder.high_score_file();
  // The fixture has to be in place before the game plays, so that it finds the table already
  // there.
  if (!script.high_scores.empty())
    std::filesystem::copy_file(games / script.high_scores, file);

  testing::WholeGame game(file, {script.clock, script.date});
  PacedKeyboard keys(game.clock, script.answers);
  DrawSource random(script.draws);
  Recorder recorder;

  Played played;
  try {
    game.play(keys, recorder, [&](const Console& console) { recorder.attach(console); }, &random);
  } catch (const InputClosed&) {
    played.trouble = "the script's keys ran out while the game waited for " +
                     recorder.moments().back().waiting_for;
  }
  played.answers_used = keys.used();
  if (played.trouble.empty() && keys.used() < script.answers.size())
    played.trouble = "the game ended with " + std::to_string(script.answers.size() - keys.used()) +
                     " of the script's answers left over";
  played.transcript.moments = recorder.moments();
  // This is read after trouble as well, and holds no value when the game left no file.
  played.transcript.high_scores = testing::read_whole_file(file);
  return played;
}

}  // namespace vorn::replay
