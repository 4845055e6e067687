#pragma once
// Draws from a script, so that exam outcomes and scene draws are exact in tests.
#include <deque>
#include <optional>
#include <vector>

#include "console/random_source.h"

namespace vorn::testing {

class ScriptedRandom final : public Random {
 public:
  // After the script, `then` is returned for ever; without it a further draw throws.
  explicit ScriptedRandom(std::vector<double> draws = {}, std::optional<double> then = 0.0);

  // The draw r for which the uniform integer 1..n is k.
  static double pick(int k, int n) { return (k - 0.5) / n; }

  ScriptedRandom& add(double r);
  ScriptedRandom& add_pick(int k, int n) { return add(pick(k, n)); }
  void set_then(std::optional<double> then) { then_ = then; }

  double uniform() override;
  void seed(double clock_seconds) override { seeds_.push_back(clock_seconds); }

  std::size_t draws_left() const { return draws_.size(); }
  std::size_t draws_taken() const { return taken_; }
  const std::vector<double>& seeds() const { return seeds_; }

 private:
  std::deque<double> draws_;
  std::optional<double> then_;
  std::size_t taken_ = 0;
  std::vector<double> seeds_;
};

}  // namespace vorn::testing
