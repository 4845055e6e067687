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

// A uniform draw held in single precision, still in [0, 1): the draws from 1 - 2^-25 up,
// which would round to 1, give the largest value below 1.
float uniform_single(Random& random);

// The real source: a Mersenne Twister seeded from the clock reading's bits.
class SeededRandom final : public Random {
 public:
  double uniform() override;
  void seed(double clock_seconds) override;

 private:
  std::mt19937_64 engine_{0};
};

}  // namespace vorn
