#pragma once
// The items of a text file as the high-score file is read: numbers and texts separated
// by commas or line ends. Unlike a typed line, a file item ends at its separator and the
// separator is taken with it, so the next item starts after it.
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

  // Blanks skipped, the text up to a blank, comma or carriage return read as a number
  // (0 when it is none), then blanks, line feeds and tabs up to and including one comma
  // or one carriage return with its line feed. Nothing once the text has ended.
  std::optional<float> number_item();

  // Blanks skipped; a double quote opens a text that runs to the next one, otherwise the
  // text runs to the first comma or carriage return with line feeds and tabs dropped.
  // Then the comma, or the carriage return with its line feed, is taken. Nothing once
  // the text has ended.
  std::optional<std::string> text_item();

 private:
  char peek() const { return text_[at_]; }
  void skip_blanks();
  void take_separator();  // one comma, or one carriage return and the line feed after it

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace vorn
