// The virtual clock under the console's pauses, at every time of day.
#include <gtest/gtest.h>

#include "console/console.h"
#include "testing/virtual_clock.h"

namespace vorn::random_input {
namespace {

// Counts the pauses' sleeps and stops a pause that would never end.
class SleepCounter final : public Keyboard {
 public:
  explicit SleepCounter(testing::VirtualClock& clock) : clock_(clock) {}
  std::optional<Key> next_key() override { return std::nullopt; }
  void wait_for_key(double) override { throw InputClosed(); }
  void sleep(double seconds) override {
    if (++sleeps > 100) throw InputClosed();
    clock_.advance(seconds);
  }
  int sleeps = 0;

 private:
  testing::VirtualClock& clock_;
};

// Late in the day the clock's resolution is coarse, and a pause's last step can be
// smaller than it: the clock must still move, or the pause waits for ever.
TEST(VirtualClock, PausesEndAtEveryTimeOfDay) {
  for (int k = 0; k < 4096; ++k) {
    const double start = k * (86400.0 / 4096) + 0.1234567;
    testing::VirtualClock clock(start);
    SleepCounter keys(clock);
    SeededRandom random;
    NullDisplay display;
    Console console(keys, clock, random, display);
    double total = 0;
    for (const double length : {1.0, 0.05, 0.05, 0.05, 0.05, 1.8, 2.0, 0.05}) {
      keys.sleeps = 0;
      total += length;
      ASSERT_NO_THROW(console.pause_for(length)) << "a pause of " << length << " s at "
                                                  << clock.elapsed_total();
    }
    EXPECT_NEAR(clock.elapsed_total() - start, total, 1e-6);
  }
}

TEST(VirtualClock, AStepBelowTheResolutionStillMovesIt) {
  testing::VirtualClock clock(20968.182617350954);
  const double before = clock.elapsed_total();
  clock.advance(7.2759853697590415e-13);
  EXPECT_GT(clock.elapsed_total(), before);
}

}  // namespace
}  // namespace vorn::random_input
