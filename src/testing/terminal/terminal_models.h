#pragma once
// For the renderer's tests: its bytes followed on two models at once, the tests' own model of
// xterm and libvterm, an emulator written by others. After every feed the two must show the
// same: where they differ, the test fails and says where and what each shows.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "testing/terminal/xterm_model.h"

namespace vorn::terminal::testing {

class VtermScreen;

class TerminalModels {
 public:
  // `colours` is the count the renderer's controls give (Controls::colours): it says which
  // of the game's colours each of the terminal's colour numbers stands for.
  TerminalModels(int lines, int columns, bool erase_in_colour = true, int colours = 16);
  ~TerminalModels();
  TerminalModels(const TerminalModels&) = delete;
  TerminalModels& operator=(const TerminalModels&) = delete;

  void feed(std::string_view bytes);

  // Where the two models differ now, a line each; none where libvterm was not at hand.
  std::vector<std::string> disagreements() const;
  // Whether the tests were built with libvterm.
  static bool independent();

  const XtermModel& xterm() const { return xterm_; }
  const XtermModel::Shown& at(int line, int column) const { return xterm_.at(line, column); }
  int line() const { return xterm_.line(); }
  int column() const { return xterm_.column(); }
  bool cursor_visible() const { return xterm_.cursor_visible(); }
  int lines() const { return xterm_.lines(); }
  int columns() const { return xterm_.columns(); }

 private:
  XtermModel xterm_;
  int colours_;
  std::unique_ptr<VtermScreen> vterm_;
  bool reported_ = false;  // one failure a model: one fault would fail every feed after it
};

}  // namespace vorn::terminal::testing
