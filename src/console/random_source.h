#pragma once
// The random seam: every draw of the game comes from one source.
#include <cstdint>
#include <random>

namespace vorn {

class Random {
 public:
  virtual ~Random() = default;
  // Uniform in [0, 1).
  virtual double uniform() = 0;
  // Seeded anew at the start of every game from the seconds since midnight.
  virtual void seed(double clock_seconds) = 0;
};

// 1 plus the whole part of n times a uniform draw: 1..n.
int uniform_int(Random& random, int n);

// The real source: a Mersenne Twister seeded from the clock reading's bits.
class SeededRandom final : public Random {
 public:
  double uniform() override;
  void seed(double clock_seconds) override;

 private:
  std::mt19937_64 engine_{0};
};

}  // namespace vorn
