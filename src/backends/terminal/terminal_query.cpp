/*
 * Builds the second round of questions and folds the replies into a device class, a colour count
 * and a tally of rounds still owed. Control strings may come in either order before the device
 * attributes that close their round: a 256 heard after 1 << 24 takes nothing away. Replies of
 * another shape change nothing.
 */
#include "backends/terminal/terminal_query.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace vorn::terminal {

namespace {

constexpr int all_colours = 1 << 24;

// Each byte gives two digits, high half first: 'R', 0x52, becomes "52". Without the casts a
// negative char would index outside the digits.
std::string hex(std::string_view text) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  for (const char c : text) {
    out += digits[static_cast<unsigned char>(c) >> 4];
    out += digits[static_cast<unsigned char>(c) & 15];
  }
  return out;
}

// An odd length or a digit that is not hexadecimal gives nothing; an empty text gives an empty
// string. The end is compared too because from_chars reads "4g" as 4 without an error.
std::optional<std::string> unhex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
    if (error != std::errc{} || end != text.data() + i + 2) return std::nullopt;
    out += static_cast<char>(value);
  }
  return out;
}

std::string capability_question(std::string_view name) {
  return "\x1bP+q" + hex(name) + "\x1b\\";
}

// Stops at the first character that is no digit, so "64;1;2" gives 64; no number, or one too large
// for an int, gives 0.
int leading_number(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

bool has(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The probes' colours as the SGR state may read back: with colons or semicolons, with or
// without the empty colour space of ITU T.416.
constexpr std::string_view by_value[] = {"38:2::1:2:3", "38:2:1:2:3", "38;2;1;2;3"};
constexpr std::string_view of_256[] = {"38:5:123", "38;5;123"};

}  // namespace

// Each state is read back straight after its colour is set. The reset comes before the closing
// question, so that no probe colour stays on for later drawing.
std::string second_round() {
  return capability_question("RGB") + capability_question("colors") +
         "\x1b[38;2;1;2;3m\x1bP$qm\x1b\\" + "\x1b[38;5;123m\x1bP$qm\x1b\\" + "\x1b[m" +
         std::string(first_round);
}

// An answer nobody asked for cannot take the count below zero. The class is at least 1, as 0 means
// unanswered, and the first one heard is kept.
void TerminalAnswers::heard_device_attributes(std::string_view parameters) {
  rounds_ = std::max(rounds_ - 1, 0);
  if (device_class_ == 0) device_class_ = std::max(leading_number(parameters), 1);
}

void TerminalAnswers::heard_control_string(std::string_view body) {
  const std::size_t kind = body.find_first_not_of("0123456789");
  if (kind == std::string_view::npos || kind + 2 > body.size() || body[kind + 1] != 'r') return;
  const std::string_view rest = body.substr(kind + 2);
  if (body.substr(kind, 2) == "$r") {
    // The SGR state read back: the validity digit is left alone, as terminals differ in it.
    for (std::string_view form : by_value)
      if (has(rest, form)) colours_ = all_colours;
    for (std::string_view form : of_256)
      if (has(rest, form)) colours_ = std::max(colours_, 256);
    return;
  }
  if (body.substr(kind, 2) != "+r" || body.substr(0, kind) != "1") return;
  // A missing ';' makes the end the text's size, and the next start lies past it, which ends the
  // loop. An empty rest gives one empty item, matching no name.
  for (std::size_t start = 0; start <= rest.size();) {
    const std::size_t end = std::min(rest.find(';', start), rest.size());
    const std::string_view item = rest.substr(start, end - start);
    const std::size_t equals = std::min(item.find('='), item.size());
    const auto name = unhex(item.substr(0, equals));
    const auto value = equals < item.size() ? unhex(item.substr(equals + 1)) : std::string();
    // The name alone is enough here, with no value or an unreadable one; a colour count needs its
    // value.
    if (name && *name == "RGB") colours_ = all_colours;
    if (name && value && (*name == "colors" || *name == "Co"))
      colours_ = std::max(colours_, leading_number(*value));
    start = end + 1;
  }
}

}  // namespace vorn::terminal
