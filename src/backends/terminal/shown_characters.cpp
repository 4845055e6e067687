// The characters a cell shows, in the locale's encoding, and the combining marks over them.
#include <algorithm>
#include <array>
#include <climits>
#include <cwchar>
#include <limits>
#include <string_view>

#include "backends/terminal/output.h"
#include "backends/terminal/shown_cells.h"

namespace vorn::terminal {

void append_char(std::string& out, char32_t ch, std::string_view otherwise) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
    return;
  }
  std::array<char, MB_LEN_MAX> bytes{};
  std::mbstate_t state{};
  const std::size_t n = std::wcrtomb(bytes.data(), static_cast<wchar_t>(ch), &state);
  if (n == static_cast<std::size_t>(-1)) {
    out += otherwise;
  } else {
    out.append(bytes.data(), n);
  }
}

char32_t one_column_beyond_ascii(char32_t ch) {
  return ch >= 0xa0 && wcwidth(static_cast<wchar_t>(ch)) == 1 ? ch : U'?';
}

bool two_columns(char32_t ch) { return ch >= 0x80 && wcwidth(static_cast<wchar_t>(ch)) == 2; }

std::uint16_t ScreenOutput::marks_number(std::u32string_view marks) {
  if (marks.empty()) return 0;
  const auto known = std::find(marks_.begin(), marks_.end(), marks);
  if (known != marks_.end()) return static_cast<std::uint16_t>(known - marks_.begin() + 1);
  if (marks_.size() >= std::numeric_limits<std::uint16_t>::max()) return 0;
  marks_.emplace_back(marks);
  return static_cast<std::uint16_t>(marks_.size());
}

std::u32string_view ScreenOutput::marks(std::uint16_t number) const {
  if (number == 0 || number > marks_.size()) return {};
  return marks_[number - 1u];
}

// A mark the locale cannot write is left out rather than shown as a character of its own.
void ScreenOutput::append_cell(std::string& out, const ShownCell& cell) const {
  append_char(out, cell.ch);
  if (cell.marks != 0)
    for (char32_t mark : marks(cell.marks)) append_char(out, mark, "");
}

}  // namespace vorn::terminal
