/*
 * Feeds the same bytes to the tests' xterm model and, where libvterm is built in, to a second
 * screen, then compares the two. Cells from either side are turned into Seen, so one comparison
 * and one description serve both. Disagreements become a test failure the first time they appear.
 * Without libvterm the xterm model is followed alone and nothing is compared.
 */
#include "testing/terminal/terminal_models.h"

#include <gtest/gtest.h>

#include <optional>

#include "backends/terminal/colour_map.h"
#include "console/utf8.h"

#if VORN_HAVE_VTERM
#include "testing/terminal/vterm_screen.h"
#else
namespace vorn::terminal::testing {
class VtermScreen {};  // never made: the xterm model is followed alone
}  // namespace vorn::terminal::testing
#endif

namespace vorn::terminal::testing {

#if VORN_HAVE_VTERM
namespace {

// Counts between the steps from 8 up round down: 88 colours are treated as sixteen, 256 as cube, 1
// << 24 as direct. Zero or less means no colours.
ColourDepth depth_of(int colours) {
  if (colours <= 0) return ColourDepth::none;
  if (colours < 16) return ColourDepth::eight;
  if (colours < 256) return ColourDepth::sixteen;
  if (colours < 1 << 24) return ColourDepth::cube;
  return ColourDepth::direct;
}

constexpr int own_colour = -1;  // the terminal's own foreground or background

// The game's colour a terminal colour stands for in the depth, bold included where bold
// stands in for brightness.
std::optional<int> palette_of(int colour, bool bold, ColourDepth depth) {
  // The lowest matching number wins. Bold takes part only at the depths where it can be all that
  // tells two game colours apart; at the others it is ignored. A colour the game does not use
  // gives nullopt, and colour_text then shows the bare number.
  for (int palette = 0; palette < palette_size; ++palette) {
    const TerminalColour wanted = terminal_colour(colour_numbered(palette), depth);
    const bool bold_counts = depth == ColourDepth::eight || depth == ColourDepth::none;
    if (wanted.colour == colour && (!bold_counts || wanted.bold == bold)) return palette;
  }
  return std::nullopt;
}

std::string colour_text(int colour, bool bold, ColourDepth depth) {
  if (colour == own_colour) return "the terminal's own colour";
  std::string text = "colour " + std::to_string(colour);
  if (const auto palette = palette_of(colour, bold, depth))
    text += " (the game's " + std::to_string(*palette) + ")";
  return text;
}

// Maps libvterm's separate kind for the terminal's own colour to -1, so both models' colours
// compare as plain integers.
int number_of(const VtermScreen::Colour& colour) {
  return colour.kind == VtermScreen::Colour::Kind::own ? own_colour : colour.value;
}

// One cell as both models are compared on it.
struct Seen {
  char32_t ch = U' ';
  std::u32string marks;
  bool wide = false;
  int foreground = 7;
  int background = own_colour;
  bool bold = false;
  bool reverse = false;
  bool underline = false;

  // Reverse or underline would make a blank visible, so such a blank is not plain. The background
  // is left out because same() has compared it by then.
  bool plain_blank() const { return ch == U' ' && marks.empty() && !reverse && !underline; }
};

Seen seen(const XtermModel::Shown& shown) {
  const ShownCell& cell = shown.cell;
  return {cell.ch,   shown.marks, cell.wide,    cell.colour,
          shown.background, cell.bold, cell.reverse, cell.underline};
}

// Without colours the renderer leaves every cell in the terminal's own, which its numbers
// call light grey.
Seen seen(const VtermScreen::Cell& cell, ColourDepth depth) {
  int foreground = number_of(cell.foreground);
  // Only at depth none: elsewhere an own foreground stays -1 and so disagrees with a 7 from the
  // xterm model on any cell that is not a plain blank.
  if (depth == ColourDepth::none && foreground == own_colour) foreground = 7;
  return {cell.ch,   cell.marks, cell.wide,    foreground, number_of(cell.background),
          cell.bold, cell.reverse, cell.underline};
}

// Dim is left out: libvterm keeps no faint attribute.
bool same(const Seen& a, const Seen& b) {
  // A right half is drawn with its left half's pen; libvterm keeps none of its own there.
  if (a.ch != b.ch) return false;
  // Both are right halves here, so whatever pen either model reports for them is ignored.
  if (a.ch == 0) return true;
  if (a.marks != b.marks || a.wide != b.wide || a.background != b.background ||
      a.reverse != b.reverse || a.underline != b.underline)
    return false;
  // A blank shows no foreground.
  return (a.plain_blank() && b.plain_blank()) || (a.foreground == b.foreground && a.bold == b.bold);
}

std::string described(const Seen& cell, ColourDepth depth) {
  if (cell.ch == 0) return "the right half of a wide character";
  std::string text = "'" + encode_utf8(cell.ch) + encode_utf8(cell.marks) + "'";
  text += " in " + colour_text(cell.foreground, cell.bold, depth);
  // Bold belongs to the foreground, so the background is looked up as not bold.
  text += " on " + colour_text(cell.background, false, depth);
  if (cell.bold) text += ", bold";
  if (cell.reverse) text += ", reversed";
  if (cell.underline) text += ", underlined";
  if (cell.wide) text += ", two columns wide";
  return text;
}

}  // namespace
#endif

TerminalModels::TerminalModels(int lines, int columns, bool erase_in_colour, int colours)
    : xterm_(lines, columns, erase_in_colour), colours_(colours) {
#if VORN_HAVE_VTERM
  vterm_ = std::make_unique<VtermScreen>(lines, columns);
#endif
}

// Defaulted here, where VtermScreen is a complete type in either build, as destroying the owned
// object requires.
TerminalModels::~TerminalModels() = default;

bool TerminalModels::independent() { return VORN_HAVE_VTERM != 0; }

void TerminalModels::feed(std::string_view bytes) {
  xterm_.feed(bytes);
  // Null where libvterm is not built in, which also skips the comparison below.
  if (vterm_ == nullptr) return;
#if VORN_HAVE_VTERM
  vterm_->feed(bytes);
#endif
  // After one report both models are still fed but no longer compared; otherwise a single lasting
  // difference would fail every later feed.
  if (reported_) return;
  const std::vector<std::string> found = disagreements();
  if (found.empty()) return;
  reported_ = true;
  std::string text;
  // Keeps the message short when much of the screen differs: 11 disagreements print as eight lines
  // and "and 3 more".
  constexpr std::size_t shown = 8;
  for (std::size_t k = 0; k < found.size() && k < shown; ++k) text += "\n  " + found[k];
  if (found.size() > shown) text += "\n  and " + std::to_string(found.size() - shown) + " more";
  ADD_FAILURE() << "the tests' model of xterm and libvterm show different things after the "
                   "renderer's bytes (lines and columns from 0):"
                << text;
}

// Compares every cell and then the cursor. The result is empty when the models agree, and also
// when there is no libvterm to compare with.
std::vector<std::string> TerminalModels::disagreements() const {
  std::vector<std::string> found;
#if VORN_HAVE_VTERM
  const ColourDepth depth = depth_of(colours_);
  for (int line = 0; line < xterm_.lines(); ++line)
    for (int column = 0; column < xterm_.columns(); ++column) {
      const Seen ours = seen(xterm_.at(line, column));
      const Seen theirs = seen(vterm_->at(line, column), depth);
      if (!same(ours, theirs))
        found.push_back("line " + std::to_string(line) + ", column " + std::to_string(column) +
                        ": the xterm model shows " + described(ours, depth) +
                        "; libvterm shows " + described(theirs, depth));
    }
  const auto place = [](bool visible, int line, int column) {
    return visible ? "at line " + std::to_string(line) + ", column " + std::to_string(column)
                   : std::string("hidden");
  };
  // A cursor waiting to wrap past the last column stands on it in libvterm.
  const bool visible = xterm_.cursor_visible();
  // The xterm model's column equals the width while a wrap is pending, for example 80 of 80 where
  // libvterm says 79. The position is not compared then, nor while the cursor is hidden, but
  // visibility always is.
  const bool placed = visible && xterm_.column() < xterm_.columns();
  if (visible != vterm_->cursor_visible() ||
      (placed && (xterm_.line() != vterm_->line() || xterm_.column() != vterm_->column())))
    found.push_back("the cursor: " + place(visible, xterm_.line(), xterm_.column()) +
                    " in the xterm model, " +
                    place(vterm_->cursor_visible(), vterm_->line(), vterm_->column()) +
                    " in libvterm");
#endif
  return found;
}

}  // namespace vorn::terminal::testing
