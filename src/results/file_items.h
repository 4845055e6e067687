#pragma once
// The items of a text file as the high-score file is read: numbers and texts separated
// by commas or line ends. Unlike a typed line, a file item ends at its separator and the
// separator is taken with it, so the next item starts after it. A line ends with carriage
// return and line feed, or with either alone, so a table an editor gave other line ends
// still reads.
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

inline constexpr char end_of_file_mark = '\x1a';

class FileItems {
 public:
  // Character 26 ends the text wherever it stands.
  explicit FileItems(std::string_view text);

  bool at_end() const { return at_ >= text_.size(); }

  // Blanks skipped, the text up to a blank, comma or line end read as a number (0 when it
  // is none), then blanks and tabs up to and including one comma or one line end.
  // Nothing once the text has ended.
  std::optional<float> number_item();

  // Blanks skipped; a double quote opens a text that runs to the next one or the line end,
  // otherwise the text runs to the first comma or line end with tabs dropped. Then the
  // comma or the line end is taken. Nothing once the text has ended.
  std::optional<std::string> text_item();

 private:
  char peek() const { return text_[at_]; }
  bool at_separator() const;  // a comma or a line end
  void skip_blanks();
  void take_separator();  // one comma, or one line end: CR LF, CR or LF

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace vorn
