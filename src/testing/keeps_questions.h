#pragma once
// A display between the game and another that keeps each frame the game asks a question
// on, and notes that one is waiting for an answer until the test takes the note.
#include <vector>

#include "console/display.h"
#include "console/frame.h"

namespace vorn::testing {

class KeepsQuestions final : public Display {
 public:
  explicit KeepsQuestions(Display& shown) : shown_(shown) {}
  void show(const Frame& frame) override { shown_.show(frame); }
  void awaiting_input(const Frame& frame) override {
    frames.push_back(frame);
    asked = true;
    shown_.awaiting_input(frame);
  }
  void place_cursor(int row, int column) override { shown_.place_cursor(row, column); }
  void hide_cursor() override { shown_.hide_cursor(); }

  std::vector<Frame> frames;
  bool asked = false;

 private:
  Display& shown_;
};

}  // namespace vorn::testing
