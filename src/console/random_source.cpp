#include "console/random_source.h"

#include <bit>
#include <cmath>

namespace vorn {

int uniform_int(Random& random, int n) {
  const int drawn = 1 + static_cast<int>(std::floor(n * random.uniform()));
  return drawn > n ? n : drawn;  // a source that breaks its range still gives 1..n
}

float uniform_single(Random& random) {
  const auto drawn = static_cast<float>(random.uniform());
  return drawn < 1.0f ? drawn : std::nextafter(1.0f, 0.0f);
}

double SeededRandom::uniform() {
  // The top 53 bits make a double in [0, 1) with every value equally likely.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

void SeededRandom::seed(double clock_seconds) {
#if defined(__cpp_lib_bit_cast)
  engine_.seed(std::bit_cast<std::uint64_t>(clock_seconds));
#else
  // The browser's C++ library has no std::bit_cast yet; the compiler's own gives the same bits.
  engine_.seed(__builtin_bit_cast(std::uint64_t, clock_seconds));
#endif
}

}  // namespace vorn
