// The waits on the real terminal and the real clock: the processor time a 2 s pause and
// a key wait cost against a wait that polls for keys without sleeping, and how late the
// pauses end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

#include "pty_console.h"

namespace vorn::bench {
namespace {

using steady = std::chrono::steady_clock;

double process_seconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double seconds_since(steady::time_point start) {
  return std::chrono::duration<double>(steady::now() - start).count();
}

// Processor time over wall time, summed over the measured waits.
class CpuShare {
 public:
  template <typename Wait>
  void measure(Wait&& wait) {
    const double cpu_before = process_seconds();
    const auto wall_before = steady::now();
    wait();
    wall_ += seconds_since(wall_before);
    cpu_ += process_seconds() - cpu_before;
  }
  void report(benchmark::State& state) const {
    state.counters["cpu_percent"] = 100 * cpu_ / wall_;
    state.counters["cpu_ms_per_s"] = 1000 * cpu_ / wall_;
  }

 private:
  double cpu_ = 0;
  double wall_ = 0;
};

constexpr int cpu_rounds = 3;  // 2 s each

void BM_PauseCpu(benchmark::State& state) {
  PtyConsole pty;
  CpuShare share;
  for (auto _ : state) {
    share.measure([&] { pty.console().pause(); });
    pty.drain();
  }
  share.report(state);
}
BENCHMARK(BM_PauseCpu)->Iterations(cpu_rounds)->UseRealTime()->Unit(benchmark::kMillisecond);

// The console waits for the space bar; a typist presses it 2 s later.
void BM_KeyWaitCpu(benchmark::State& state) {
  PtyConsole pty;
  CpuShare share;
  for (auto _ : state) {
    std::thread typist([&] {
      std::this_thread::sleep_for(std::chrono::seconds(2));
      pty.type(" ");
    });
    share.measure([&] { pty.console().wait_for_space(); });
    typist.join();
    pty.drain();
  }
  share.report(state);
}
BENCHMARK(BM_KeyWaitCpu)->Iterations(cpu_rounds)->UseRealTime()->Unit(benchmark::kMillisecond);

// The baseline: a 2 s key wait that asks for a key again and again without sleeping.
void BM_BusyPollCpu(benchmark::State& state) {
  PtyConsole pty;
  CpuShare share;
  for (auto _ : state) {
    share.measure([&] {
      const auto start = steady::now();
      while (seconds_since(start) < 2.0) benchmark::DoNotOptimize(pty.console().read_key());
    });
  }
  share.report(state);
}
BENCHMARK(BM_BusyPollCpu)->Iterations(cpu_rounds)->UseRealTime()->Unit(benchmark::kMillisecond);

// How much later than asked a pause ends, by the steady clock: median and worst.
void BM_PauseLateness(benchmark::State& state) {
  const double length = static_cast<double>(state.range(0)) / 1000;
  PtyConsole pty;
  std::vector<double> late;
  for (auto _ : state) {
    const auto start = steady::now();
    pty.console().pause_for(length);
    const double elapsed = seconds_since(start);
    state.SetIterationTime(elapsed);
    late.push_back(1000 * (elapsed - length));
  }
  std::sort(late.begin(), late.end());
  state.counters["late_median_ms"] = late[late.size() / 2];
  state.counters["late_max_ms"] = late.back();
}
BENCHMARK(BM_PauseLateness)->ArgName("ms")->Arg(2000)->Iterations(15)->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PauseLateness)->ArgName("ms")->Arg(50)->Iterations(201)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn::bench
