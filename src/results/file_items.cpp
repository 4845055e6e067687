#include "results/file_items.h"

#include <limits>

#include "console/line_items.h"

namespace vorn {

namespace {

// A number beyond single precision is held at its largest value, which is written back
// as a number again; an infinity would be written as text and read back as 0.
float to_single(double value) {
  constexpr double largest = std::numeric_limits<float>::max();
  if (value > largest) return std::numeric_limits<float>::max();
  if (value < -largest) return std::numeric_limits<float>::lowest();
  return static_cast<float>(value);
}

}  // namespace

FileItems::FileItems(std::string_view text) : text_(text.substr(0, text.find(end_of_file_mark))) {}

void FileItems::skip_blanks() {
  while (!at_end() && peek() == ' ') ++at_;
}

bool FileItems::at_separator() const {
  return !at_end() && (peek() == ',' || peek() == '\r' || peek() == '\n');
}

void FileItems::take_separator() {
  if (!at_separator()) return;
  const bool carriage_return = peek() == '\r';
  ++at_;
  if (carriage_return && !at_end() && peek() == '\n') ++at_;
}

std::optional<float> FileItems::number_item() {
  if (at_end()) return std::nullopt;
  skip_blanks();
  const std::size_t start = at_;
  while (!at_end() && peek() != ' ' && !at_separator()) ++at_;
  const float value = to_single(first_number_item(text_.substr(start, at_ - start)));
  while (!at_end() && (peek() == ' ' || peek() == '\t')) ++at_;
  take_separator();
  return value;
}

std::optional<std::string> FileItems::text_item() {
  if (at_end()) return std::nullopt;
  skip_blanks();
  std::string text;
  if (!at_end() && peek() == '"') {
    const std::size_t start = ++at_;
    // A quote left open ends with its line, so that it cannot swallow the entries below.
    while (!at_end() && peek() != '"' && peek() != '\r' && peek() != '\n') ++at_;
    text = text_.substr(start, at_ - start);
    // Whatever stands between the closing quote and the separator is not part of the item.
    while (!at_end() && !at_separator()) ++at_;
  } else {
    for (; !at_end() && !at_separator(); ++at_)
      if (peek() != '\t') text += peek();
  }
  take_separator();
  return text;
}

}  // namespace vorn
