/*
 * Serves queued draws in the order they were added, then the fallback.
 */
#include "testing/scripted_random.h"

#include <stdexcept>

namespace vorn::testing {

ScriptedRandom::ScriptedRandom(std::vector<double> draws, std::optional<double> then)
    : draws_(draws.begin(), draws.end()), then_(then) {}

ScriptedRandom& ScriptedRandom::add(double r) {
  draws_.push_back(r);
  return *this;
}

double ScriptedRandom::uniform() {
  // Counts every call, so fallback draws and one that throws also show in draws_taken().
  ++taken_;
  if (!draws_.empty()) {
    const double r = draws_.front();
    draws_.pop_front();
    return r;
  }
  if (then_) return *then_;
  throw std::logic_error("the scripted draws are used up");
}

}  // namespace vorn::testing
