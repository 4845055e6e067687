// The benchmarks' main: the game's locale first, so that curses sends UTF-8.
#include <benchmark/benchmark.h>

#include "pty_console.h"

int main(int argc, char** argv) {
  vorn::bench::use_utf8_locale();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
