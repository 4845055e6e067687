#pragma once
// The display seam: shows the screen model. Called whenever the game is about to wait,
// so the terminal gets one update per wait rather than one per write.
#include "console/screen.h"

namespace vorn {

class Display {
 public:
  virtual ~Display() = default;
  virtual void show(const Screen& screen) = 0;
};

// For headless play: nothing is shown.
class NullDisplay final : public Display {
 public:
  void show(const Screen&) override {}
};

}  // namespace vorn
