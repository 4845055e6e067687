#pragma once
// The golden transcript of a recorded game: the screen, text and colours, at every
// moment the game waits for input, and the high-score file it leaves behind.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/display.h"

namespace vorn::replay {

// The screen as the player sees it: row text and one colour digit per cell ('.' blank).
struct Snapshot {
  std::array<std::u32string, screen_rows> text;
  std::array<std::string, screen_rows> colours;
  int border = 0;
  bool operator==(const Snapshot&) const = default;
};

struct Moment {
  std::string waiting_for;  // "space", or "line" and the prompt in quotes
  int row = 1;              // the cursor
  int column = 1;
  Snapshot screen;
};

struct Transcript {
  std::vector<Moment> moments;
  std::optional<std::string> high_scores;  // RORUDO.HST's bytes; nothing when missing
};

// A display that keeps a snapshot each time the game starts to wait for input.
class Recorder final : public Display {
 public:
  void attach(const Console& console) { console_ = &console; }
  void show(const Frame&) override {}
  void awaiting_input(const Frame& frame) override;
  const std::vector<Moment>& moments() const { return moments_; }

 private:
  const Console* console_ = nullptr;
  std::vector<Moment> moments_;
};

std::string write_transcript(const Transcript& transcript);
// Throws std::runtime_error naming the line of the first fault.
Transcript parse_transcript(std::string_view text);

struct Difference {
  std::size_t moment = 0;  // from 1; 0 when only the number of moments or the file differ
  std::string text;        // empty when both are the same
};

// The first moment that differs, with the expected and actual rows one under the other
// and the first differing column marked.
Difference describe_difference(const Transcript& expected, const Transcript& actual);

}  // namespace vorn::replay
