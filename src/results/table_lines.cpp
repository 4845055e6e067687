#include "results/table_lines.h"

#include "results/file_items.h"

namespace vorn {

void TableLines::end_line() {
  if (!too_long_) text_ += line_;
  line_.clear();
  too_long_ = false;
}

bool TableLines::add(std::string_view bytes) {
  static constexpr std::string_view stops = {"\r\n\x1a", 3};
  while (!done_ && !bytes.empty()) {
    // A line feed straight after a carriage return is the same line end.
    if (after_cr_ && bytes.front() == '\n') bytes.remove_prefix(1);
    after_cr_ = false;
    const std::size_t stop = bytes.find_first_of(stops);
    const std::string_view part = bytes.substr(0, stop);
    if (!too_long_ && line_.size() + part.size() <= line_cap_) {
      line_ += part;
    } else {
      too_long_ = true;
      line_.clear();
    }
    if (stop == std::string_view::npos) break;
    const char ending = bytes[stop];
    bytes.remove_prefix(stop + 1);
    end_line();
    if (ending == end_of_file_mark) {
      text_ += ending;
      done_ = true;
    } else {
      // One line end of one kind, so that an emptied line between a lone carriage return
      // and a lone line feed cannot join them into one.
      text_ += "\r\n";
      after_cr_ = ending == '\r';
      done_ = ++lines_ == high_score_lines;
    }
  }
  return !done_;
}

std::string TableLines::text() && {
  end_line();
  return std::move(text_);
}

}  // namespace vorn
