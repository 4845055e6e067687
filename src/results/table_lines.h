#pragma once
// The text of the high-score file as the game reads it: no more lines than a table has, and
// none longer than a table's line could be, so that however large the file, one broken line
// costs the one item it holds and nothing after it.
#include <cstddef>
#include <string>
#include <string_view>

namespace vorn {

// A line the game wrote holds one name or one number, a kilobyte at most; a hand-edited
// one up to this many bytes still reads as written.
inline constexpr std::size_t high_score_line_cap = 64 * 1024;

// The count's line and the name and score lines of the twenty entries.
inline constexpr int high_score_lines = 41;

class TableLines {
 public:
  explicit TableLines(std::size_t line_cap = high_score_line_cap) : line_cap_(line_cap) {}

  // Takes the next bytes of the file, in pieces of any size. False once the text holds
  // every line a table can use, or has come to character 26: it needs no more.
  bool add(std::string_view bytes);

  // The lines taken, each ended by carriage return and line feed whatever ended it in the
  // file (the last one as the file ends it); a longer line than the cap is an empty one,
  // which reads as an empty item.
  std::string text() &&;

 private:
  void end_line();

  std::size_t line_cap_;
  std::string text_;
  std::string line_;       // the line being taken, while it is within the cap
  bool too_long_ = false;  // the line being taken is past the cap
  bool after_cr_ = false;  // a carriage return ended the last line: a line feed joins it
  int lines_ = 0;
  bool done_ = false;
};

}  // namespace vorn
