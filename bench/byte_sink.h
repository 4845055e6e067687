#pragma once
// The emulator's side of a pseudo-terminal as a sink: a thread of its own reads and counts
// everything sent, so the program under measure never waits for a full buffer.
#include <atomic>
#include <cstddef>
#include <thread>

namespace vorn::bench {

class ByteSink {
 public:
  explicit ByteSink(int master);
  ~ByteSink();
  ByteSink(const ByteSink&) = delete;
  ByteSink& operator=(const ByteSink&) = delete;

  // Everything read so far, once nothing more has come for a few milliseconds.
  std::size_t settled_bytes() const;

 private:
  void read_all();

  int master_;
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> bytes_{0};
  std::atomic<long long> last_read_ns_{0};
  std::thread reader_;
};

// The processor time of the calling thread, in seconds: its own work and its system calls.
double thread_seconds();

}  // namespace vorn::bench
