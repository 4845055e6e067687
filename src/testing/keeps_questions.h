#pragma once
// A display between the game and another that keeps each screen the game asks a question
// on, and notes that one is waiting for an answer until the test takes the note.
#include <vector>

#include "console/display.h"
#include "console/screen.h"

namespace vorn::testing {

class KeepsQuestions final : public Display {
 public:
  explicit KeepsQuestions(Display& shown) : shown_(shown) {}
  void show(const Screen& screen) override { shown_.show(screen); }
  void awaiting_input(const Screen& screen) override {
    screens.push_back(screen);
    asked = true;
    shown_.awaiting_input(screen);
  }
  void place_cursor(int row, int column) override { shown_.place_cursor(row, column); }
  void hide_cursor() override { shown_.hide_cursor(); }

  std::vector<Screen> screens;
  bool asked = false;

 private:
  Display& shown_;
};

}  // namespace vorn::testing
