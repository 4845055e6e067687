#pragma once
// The keyboard seam: the game asks for keys here, never of the terminal itself.
#include <limits>
#include <optional>
#include <stdexcept>

#include "console/key.h"

namespace vorn {

inline constexpr double forever = std::numeric_limits<double>::infinity();

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next key waiting, or nothing when none is waiting. Never blocks.
  virtual std::optional<Key> next_key() = 0;
  // Blocks until a key is waiting or the seconds have passed.
  virtual void wait_for_key(double seconds) = 0;
  // Blocks for the seconds; keys that arrive meanwhile stay waiting for later.
  virtual void sleep(double seconds) = 0;
};

// No key will ever come: end of input, a closed terminal, or a used-up script.
struct InputClosed : std::runtime_error {
  InputClosed() : std::runtime_error("the keyboard has gone away") {}
};

// A signal asked the program to stop (Ctrl+C, SIGTERM, SIGHUP).
struct Interrupted : std::runtime_error {
  explicit Interrupted(int signal_number)
      : std::runtime_error("interrupted by a signal"), signal(signal_number) {}
  int signal;
};

}  // namespace vorn
