#pragma once
// The renderer on the sequences of a common colour terminal, for the tests: pictures of
// cells written, the bytes for them followed on a model of xterm and on libvterm.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backends/terminal/output.h"
#include "backends/terminal/shown_cells.h"
#include "testing/terminal/terminal_models.h"
#include "console/utf8.h"

namespace vorn::terminal {

inline Controls xterm_controls(int colours = 16) {
  Controls c;
  c.cup = "\x1b[%i%p1%d;%p2%dH";
  c.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  c.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  c.sgr0 = "\x1b(B\x1b[m";
  c.bold = "\x1b[1m";
  c.rev = "\x1b[7m";
  c.csr = "\x1b[%i%p1%d;%p2%dr";
  c.ind = "\n";
  c.indn = "\x1b[%p1%dS";
  c.el = "\x1b[K";
  c.clear = "\x1b[H\x1b[2J";
  c.civis = "\x1b[?25l";
  c.cnorm = "\x1b[?12l\x1b[?25h";
  c.cr = "\r";
  c.cud1 = "\n";
  c.cud = "\x1b[%p1%dB";
  c.cuf = "\x1b[%p1%dC";
  c.ed = "\x1b[J";
  c.erase_is_black = true;
  c.colours = colours;
  return c;
}

inline constexpr int lines = 25;
inline constexpr int columns = 80;
inline constexpr std::string_view reset = "\x1b(B\x1b[m";
inline constexpr std::string_view black = "\x1b[40m";

using Picture = std::vector<ShownCell>;

inline void write(Picture& picture, int line, std::u32string_view text, int colour, bool bold = false,
           int column = 0) {
  for (std::size_t i = 0; i < text.size(); ++i)
    picture[static_cast<std::size_t>(line * columns + column) + i] =
        ShownCell{text[i], colour, bold};
}

inline std::size_t count(std::string_view bytes, std::string_view part) {
  std::size_t n = 0;
  for (std::size_t at = bytes.find(part); at != std::string_view::npos;
       at = bytes.find(part, at + part.size()))
    ++n;
  return n;
}

// The terminal shows the cell wanted: a blank in any colour for a blank, else the same
// character, marks (numbered by `output`) and attributes.
inline bool shows(const testing::XtermModel::Shown& shown, const ShownCell& want,
           const ScreenOutput* output) {
  if (plain_blank(want)) return plain_blank(shown.cell) && shown.marks.empty();
  ShownCell bare = want;
  bare.marks = 0;
  const std::u32string_view marks = output != nullptr ? output->marks(want.marks) : U"";
  return shown.cell == bare && shown.marks == marks;
}

inline std::string described(const ShownCell& cell) {
  return "'" + encode_utf8(cell.ch) + "' colour " + std::to_string(cell.colour) +
         (cell.bold ? " bold" : "") + (cell.reverse ? " reverse" : "") +
         (cell.underline ? " underline" : "") + (cell.wide ? " wide" : "") + " marks " +
         std::to_string(cell.marks);
}

// What the terminal shows after the bytes is the picture, every cell on black.
inline void expect_shows(const testing::TerminalModels& xterm, const Picture& picture,
                  const ScreenOutput* output = nullptr) {
  const int width = xterm.columns();
  for (int line = 0; line < xterm.lines(); ++line)
    for (int column = 0; column < width; ++column) {
      const ShownCell& want = picture[static_cast<std::size_t>(line * width + column)];
      const testing::XtermModel::Shown& shown = xterm.at(line, column);
      EXPECT_TRUE(shows(shown, want, output))
          << line << ", " << column << ": " << described(shown.cell) << " and "
          << encode_utf8(shown.marks) << ", not " << described(want);
      EXPECT_EQ(shown.background, 0) << line << ", " << column;
    }
}

class Renderer : public ::testing::Test {
 protected:
  explicit Renderer(Controls controls = xterm_controls()) : output_(std::move(controls)) {
    output_.resize(lines, columns);
  }
  void SetUp() override {
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) std::setlocale(LC_ALL, "");
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
  // The bytes for the picture, which the terminal model follows.
  std::string show(const Picture& picture, ScrollRows scroll = {0, 23}) {
    std::string bytes = output_.picture(picture, scroll, Cursor{24, 0});
    xterm_.feed(bytes);
    return bytes;
  }
  ScreenOutput output_;
  testing::TerminalModels xterm_{lines, columns};
  Picture picture_ = Picture(lines * columns);
};

// The text of the bytes, every control sequence and line move taken out.
inline std::string text_of(std::string_view bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\x1b') {
      if (i + 1 < bytes.size() && bytes[i + 1] == '(') {
        i += 2;
        continue;
      }
      for (i += 2; i < bytes.size() && !(bytes[i] >= '@' && bytes[i] <= '~'); ++i) {
      }
    } else if (bytes[i] != '\r' && bytes[i] != '\n') {
      text += bytes[i];
    }
  }
  return text;
}

}  // namespace vorn::terminal
