#pragma once
// Names the seed being played when a run goes badly in a way no assertion can catch:
// a crash, a sanitizer report, or a loop that neither asks for keys nor pauses.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace vorn::random_input {

class RunGuard {
 public:
  // A run that takes longer than `limit` of real time is stopped with its seed shown.
  explicit RunGuard(std::chrono::seconds limit);
  ~RunGuard();
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;

  void playing(std::uint64_t seed);
  void done();

 private:
  void watch(std::stop_token stop);

  std::chrono::seconds limit_;
  std::atomic<std::int64_t> started_{0};  // steady clock ticks; 0 between runs
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::jthread watcher_;
};

}  // namespace vorn::random_input
