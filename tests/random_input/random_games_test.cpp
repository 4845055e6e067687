// Whole games on random key streams and random draws: every run must end within its key
// cap and leave a sound high-score file. VORN_RANDOM_GAMES and VORN_RANDOM_FIRST_SEED
// choose the seeds (see README.md); each seed is one run of the program.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "random_run.h"
#include "run_guard.h"
#include "testing/files.h"

namespace vorn::random_input {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

// The seeds are dealt out to shards, which ctest runs side by side.
constexpr int shard_count = 8;
// Measured to keep the default run well under a minute; far fewer under the sanitizers.
constexpr std::uint64_t default_runs = sanitized ? 400 : 2000;
constexpr std::uint64_t default_first_seed = 1;
constexpr int failures_shown = 5;

std::uint64_t setting(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (*end != '\0') {
    ADD_FAILURE() << name << " must be a whole number, not \"" << text << "\"";
    return fallback;
  }
  return value;
}

class RandomGames : public ::testing::TestWithParam<int> {};

TEST_P(RandomGames, EndWithinTheKeyCapAndLeaveASoundHighScoreFile) {
  const std::uint64_t runs = setting("VORN_RANDOM_GAMES", default_runs);
  const std::uint64_t first_seed = setting("VORN_RANDOM_FIRST_SEED", default_first_seed);
  const int shard = GetParam();
  // Every game flushes the high-score file, which costs more than the game itself on a disk.
  const testing::ScratchFolder base("random", testing::Storage::memory);

  RunGuard guard(std::chrono::seconds(60));
  const KeyboardLimits limits;
  int failures = 0;
  std::uint64_t played = 0;
  long games = 0;
  std::size_t most_keys = 0;
  for (std::uint64_t i = static_cast<std::uint64_t>(shard); i < runs; i += shard_count) {
    const std::uint64_t seed = first_seed + i;
    const std::filesystem::path folder = base / std::to_string(seed);
    std::filesystem::create_directories(folder);
    guard.playing(seed);
    const RunReport report = play_random_run(seed, folder, limits);
    guard.done();
    std::filesystem::remove_all(folder);
    ++played;
    games += report.games;
    most_keys = std::max(most_keys, report.most_keys_in_a_game);
    if (report.problems.empty()) continue;
    ADD_FAILURE() << describe(report);
    if (++failures == failures_shown) {
      ADD_FAILURE() << "stopped after " << failures_shown << " failing runs";
      break;
    }
  }
  std::printf("shard %d: %llu runs, %ld games, at most %zu keys in a game (cap %zu)\n", shard,
              static_cast<unsigned long long>(played), games, most_keys, limits.key_cap);
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomGames, ::testing::Range(0, shard_count));

}  // namespace
}  // namespace vorn::random_input
