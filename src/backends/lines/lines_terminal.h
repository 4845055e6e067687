#pragma once
// The game as plain lines of text, for a screen reader or a braille display, an editor's
// shell buffer or a serial line: no escape sequences and no cursor moves, only text and
// line ends. Keys come as the system hands the lines typed: its own echo and editing stay
// as they are, and each line answers one question. Waits sleep in the operating system
// until a key or the end of the wait.
#include <deque>
#include <optional>
#include <string>

#include "console/display.h"
#include "console/keyboard.h"
#include "backends/lines/line_writer.h"
#include "backends/lines/typed_keys.h"

namespace vorn::lines {

struct LinesSetup {
  int input_fd = 0;
  int output_fd = 1;
  // The player's side shows what he types and its Enter ends the line: a terminal's echo,
  // an editor's buffer. Not so through a pipe, where each question ends its own line.
  bool echoed = true;
};

// Standard input and output: echoed where both are a terminal that echoes what is typed.
LinesSetup standard_streams();

class LinesTerminal final : public Keyboard, public Display {
 public:
  explicit LinesTerminal(LinesSetup setup = {});
  ~LinesTerminal() override;
  LinesTerminal(const LinesTerminal&) = delete;
  LinesTerminal& operator=(const LinesTerminal&) = delete;

  std::optional<Key> next_key() override;
  void wait_for_key(double seconds) override;
  void sleep(double seconds) override;

  void show(const Frame& frame) override;
  void awaiting_input(const Frame& frame) override;
  void place_cursor(int row, int column) override { typing_ = Place{row, column}; }
  void hide_cursor() override { typing_.reset(); }

 private:
  enum class Question { none, unknown, typing, key };

  // Reads what has come; false when the input has ended.
  bool read_input();
  void wait(double seconds, bool until_key);
  void drop_rest_of_line();
  void send(const std::string& text);

  LinesSetup setup_;
  LineWriter writer_;
  TypedKeys typed_;
  std::deque<Key> keys_;
  std::optional<Place> typing_;
  Question question_ = Question::none;
  // A key is handed over only once the game has shown what it asks, and then one at a
  // time with a show between, which tells where the typing has got to.
  bool held_ = false;
  bool ended_ = false;  // the input has ended
};

}  // namespace vorn::lines
