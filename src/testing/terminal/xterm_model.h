#pragma once
// For tests: what a colour xterm shows after the bytes the renderer sends: absolute and
// relative moves, scroll region, scrolls, erases, bold, dim, reverse, underline, 8, 16, 256
// and direct colours. Other sequences (modes, the keypad, window titles, the cursor's
// colour, queries) and other control characters show nothing. A line feed keeps the column,
// as on a terminal with its output processing off. Bytes are fed in whole sequences.
//
// Characters take the columns the locale's wcwidth gives them: a wide one two cells (the
// right one holds 0), and a combining mark joins the character before the cursor. Writing
// over half of a wide character, or erasing from its right half, blanks the whole of it.
#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backends/terminal/output.h"

namespace vorn::terminal::testing {

class XtermModel {
 public:
  struct Shown {
    ShownCell cell;      // marks 0: the marks are the text below
    int background = 0;  // -1: the terminal's own
    std::u32string marks;
  };

  // Without background colour erase, erased cells take the terminal's own background.
  XtermModel(int lines, int columns, bool erase_in_colour = true)
      : lines_(lines), columns_(columns), cells_(static_cast<std::size_t>(lines * columns)),
        bottom_(lines - 1), erase_in_colour_(erase_in_colour) {
    for (Shown& shown : cells_) shown.background = -1;
  }

  void feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      if (c == 0x1b) {
        i = escape(bytes, i + 1);
      } else if (c == '\r') {
        column_ = 0;
        ++i;
      } else if (c == '\n') {
        line_feed();
        ++i;
      } else if (c == '\b') {  // from a wrap waiting at the last column, to the one before it
        column_ = std::max(std::min(column_, columns_ - 1) - 1, 0);
        ++i;
      } else if (c < 0x20 || c == 0x7f) {  // a bell, a shift of character set
        ++i;
      } else {
        i = character(bytes, i);
      }
    }
  }

  const Shown& at(int line, int column) const {
    return cells_[static_cast<std::size_t>(line * columns_ + column)];
  }
  int line() const { return line_; }
  int column() const { return column_; }
  bool cursor_visible() const { return cursor_visible_; }
  int lines() const { return lines_; }
  int columns() const { return columns_; }

  // As a window is resized: what fits stays where it was, the rest is the terminal's own.
  void resize(int lines, int columns) {
    std::vector<Shown> cells(static_cast<std::size_t>(lines * columns));
    for (Shown& shown : cells) shown.background = -1;
    for (int line = 0; line < std::min(lines, lines_); ++line)
      for (int column = 0; column < std::min(columns, columns_); ++column)
        cells[static_cast<std::size_t>(line * columns + column)] = at(line, column);
    cells_ = std::move(cells);
    lines_ = lines;
    columns_ = columns;
    top_ = 0;
    bottom_ = lines - 1;
    line_ = std::clamp(line_, 0, lines - 1);
    column_ = std::clamp(column_, 0, columns);
  }

 private:
  Shown& cell(int line, int column) {
    return cells_[static_cast<std::size_t>(line * columns_ + column)];
  }

  std::size_t character(std::string_view bytes, std::size_t i) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    char32_t ch = first;
    std::size_t length = 1;
    if (first >= 0xf0) {
      ch = first & 0x07u, length = 4;
    } else if (first >= 0xe0) {
      ch = first & 0x0fu, length = 3;
    } else if (first >= 0xc0) {
      ch = first & 0x1fu, length = 2;
    }
    for (std::size_t k = 1; k < length && i + k < bytes.size(); ++k)
      ch = ch << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3fu);
    const int width = ch < 0x80 ? 1 : ::wcwidth(static_cast<wchar_t>(ch));
    if (width == 0) {
      mark(ch);
      return i + length;
    }
    const bool wide = width == 2;
    // The wrap waits for the next character; a wide one does not start in the last column.
    if (column_ >= columns_ || (wide && column_ >= columns_ - 1)) {
      column_ = 0;
      line_feed();
    }
    const ShownCell written{ch, colour_, bold_, reverse_, underline_, dim_, wide};
    for (int half = 0; half < (wide ? 2 : 1); ++half) {
      whole_out(line_, column_ + half);
      Shown& shown = cell(line_, column_ + half);
      shown = {written, background_, {}};
      if (half == 1) {
        shown.cell.ch = 0;
        shown.cell.wide = false;
      }
    }
    column_ += wide ? 2 : 1;
    return i + length;
  }

  // Over the character before the cursor: xterm keeps no character of its own for a mark.
  void mark(char32_t ch) {
    int column = std::min(column_, columns_) - 1;
    if (column < 0) return;
    if (cell(line_, column).cell.ch == 0 && column > 0) --column;
    cell(line_, column).marks.push_back(ch);
  }

  // A wide character that the cell is half of goes, both halves blank.
  void whole_out(int line, int column) {
    const Shown& shown = cell(line, column);
    if (shown.cell.wide && column + 1 < columns_) {
      erase(line, column + 1);
      cell(line, column + 1).background = shown.background;
    } else if (shown.cell.ch == 0 && column > 0) {
      erase(line, column - 1);
      cell(line, column - 1).background = shown.background;
    }
  }

  void line_feed() {
    if (line_ == bottom_) {
      scroll(1);
    } else if (line_ < lines_ - 1) {
      ++line_;
    }
  }

  void scroll(int rows) {
    for (int n = 0; n < rows; ++n) {
      for (int line = top_; line < bottom_; ++line)
        for (int column = 0; column < columns_; ++column)
          cell(line, column) = cell(line + 1, column);
      for (int column = 0; column < columns_; ++column) erase(bottom_, column);
    }
  }

  void erase(int line, int column) {
    cell(line, column) = {ShownCell{}, erase_in_colour_ ? background_ : -1, {}};
  }

  std::size_t escape(std::string_view bytes, std::size_t i) {
    if (i >= bytes.size()) return i;
    const char kind = bytes[i];
    if (kind == '(' || kind == ')') return i + 2;  // a character set
    if (kind == ']' || kind == 'P' || kind == '_' || kind == '^') return string_end(bytes, i + 1);
    if (kind != '[') return i + 1;  // two bytes: the keypad, a saved cursor
    ++i;
    // Parameter bytes, then intermediate bytes, then the final byte.
    const bool private_mode = i < bytes.size() && (bytes[i] == '?' || bytes[i] == '>');
    if (private_mode) ++i;
    std::vector<int> numbers{0};
    for (; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (c >= '0' && c <= '9') {
        numbers.back() = numbers.back() * 10 + (c - '0');
      } else if (c == ';' || c == ':') {
        numbers.push_back(0);
      } else if (c >= 0x40 && c <= 0x7e) {
        if (!private_mode) control(c, numbers);
        if (private_mode && numbers[0] == 25 && (c == 'h' || c == 'l')) cursor_visible_ = c == 'h';
        return i + 1;
      }
    }
    return i;
  }

  // An operating system command or a device control string runs to a bell or ST.
  static std::size_t string_end(std::string_view bytes, std::size_t i) {
    for (; i < bytes.size(); ++i) {
      if (bytes[i] == '\a') return i + 1;
      if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '\\') return i + 2;
    }
    return i;
  }

  void control(char final, const std::vector<int>& n) {
    const int first = n[0];
    const int count = first == 0 ? 1 : first;
    switch (final) {
      case 'H':
        line_ = std::clamp(first, 1, lines_) - 1;
        column_ = n.size() > 1 ? std::clamp(n[1], 1, columns_) - 1 : 0;
        break;
      case 'B': line_ = std::min(line_ + count, bottom_); break;
      case 'C': column_ = std::min(column_ + count, columns_ - 1); break;
      case 'S': scroll(count); break;
      case 'r':
        top_ = std::clamp(first, 1, lines_) - 1;
        bottom_ = n.size() > 1 && n[1] > 0 ? std::min(n[1], lines_) - 1 : lines_ - 1;
        line_ = 0;
        column_ = 0;
        break;
      case 'K':
        if (column_ < columns_) whole_out(line_, column_);
        for (int column = std::min(column_, columns_); column < columns_; ++column)
          erase(line_, column);
        break;
      case 'J':
        if (first != 2 && column_ < columns_) whole_out(line_, column_);
        for (int line = first == 2 ? 0 : line_; line < lines_; ++line)
          for (int column = first == 2 || line > line_ ? 0 : std::min(column_, columns_);
               column < columns_; ++column)
            erase(line, column);
        break;
      case 'm': attributes(n); break;
      default: break;
    }
  }

  void attributes(const std::vector<int>& n) {
    for (std::size_t k = 0; k < n.size(); ++k) {
      const int a = n[k];
      if (a == 0) {
        colour_ = 7, bold_ = false, dim_ = false, reverse_ = false, underline_ = false;
        background_ = -1;
      } else if (a == 1) {
        bold_ = true;
      } else if (a == 2) {
        dim_ = true;
      } else if (a == 7) {
        reverse_ = true;
      } else if (a == 4 || a == 24) {
        underline_ = a == 4;
      } else if (a >= 30 && a <= 37) {
        colour_ = a - 30;
      } else if (a >= 90 && a <= 97) {
        colour_ = a - 90 + 8;
      } else if (a >= 40 && a <= 47) {
        background_ = a - 40;
      } else if (a >= 100 && a <= 107) {
        background_ = a - 100 + 8;
      } else if ((a == 38 || a == 48) && k + 2 < n.size() && n[k + 1] == 5) {
        (a == 38 ? colour_ : background_) = n[k + 2];
        k += 2;
      } else if ((a == 38 || a == 48) && k + 4 < n.size() && n[k + 1] == 2) {
        (a == 38 ? colour_ : background_) = n[k + 2] << 16 | n[k + 3] << 8 | n[k + 4];
        k += 4;
      }
    }
  }

  int lines_;
  int columns_;
  std::vector<Shown> cells_;
  int line_ = 0;
  int column_ = 0;
  int top_ = 0;
  int bottom_;
  bool erase_in_colour_;
  int colour_ = 7;
  int background_ = -1;
  bool bold_ = false;
  bool dim_ = false;
  bool reverse_ = false;
  bool underline_ = false;
  bool cursor_visible_ = true;
};

}  // namespace vorn::terminal::testing
