#pragma once
// What text on the screen means where its colour alone would tell it, and the words that
// say it where no colour is shown: in the line mode and to screen readers.
#include <cstdint>
#include <string_view>

namespace vorn {

enum class Meaning : std::uint8_t {
  none,
  held,  // a course the adventurer has passed already, in the course menu
  rule,  // a dash rule: a line drawn across, not text to read
};

// Columns `first` to `last` of a row carry the meaning.
struct MeaningSpan {
  int row = 0;
  int first = 0;
  int last = 0;
  Meaning meaning = Meaning::none;
  bool operator==(const MeaningSpan&) const = default;
};

// A held course is read with these words after its text; a rule as these words alone.
inline constexpr std::string_view held_words = "(held)";
inline constexpr std::string_view rule_words = "(rule)";

}  // namespace vorn
