// A whole game headless on the virtual clock: from the title picture to the closing
// credits, high-score file included.
#include <benchmark/benchmark.h>

#include <vector>

#include "headless_game.h"

namespace vorn::bench {
namespace {

constexpr int game_kinds = 20;  // games differ in length: endings come early or late

double start_clock(int kind) { return 36000 + kind * 97.25; }

// The player reads every question off the screen, as the whole-game tests do.
void BM_WholeGameAnswered(benchmark::State& state) {
  ScratchFolder folder;
  NullDisplay display;
  int kind = 0;
  std::size_t keys = 0;
  for (auto _ : state) {
    const GameRecord game =
        play_answered_game(start_clock(kind), kind, folder.high_score_file(), display);
    keys += game.keys.size();
    kind = (kind + 1) % game_kinds;
  }
  state.counters["keys_per_game"] =
      benchmark::Counter(static_cast<double>(keys), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeGameAnswered)->Unit(benchmark::kMicrosecond);

// The same games from their recorded keys: only the game's own work is left.
void BM_WholeGameReplayed(benchmark::State& state) {
  ScratchFolder folder(state.range(0) == 0 ? Storage::memory : Storage::disk);
  NullDisplay display;
  std::vector<std::deque<Key>> recorded;
  for (int kind = 0; kind < game_kinds; ++kind)
    recorded.push_back(
        play_answered_game(start_clock(kind), kind, folder.high_score_file(), display).keys);
  int kind = 0;
  for (auto _ : state) {
    replay_game(start_clock(kind), recorded[static_cast<std::size_t>(kind)],
                folder.high_score_file(), display);
    kind = (kind + 1) % game_kinds;
  }
}
// 0: the high-score file in memory; 1: on the disk, where every save is flushed.
BENCHMARK(BM_WholeGameReplayed)->ArgName("on_disk")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorn::bench

BENCHMARK_MAIN();
