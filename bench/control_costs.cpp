/*
 * Turns the terminal description that curses has loaded into byte counts, so that the cheapest of
 * several ways to do a thing can be found by comparing numbers. The constructor measures cursor
 * moves and colours once into tables, and move, vertical and horizontal then only look up and take
 * minimums. A capability the terminal lacks gets a huge cost instead of an error, so it loses to
 * whatever the terminal can do. scroll still asks the description on each call, so the terminal
 * set up in curses must be the same one as at construction.
 */
#include "control_costs.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <curses.h>

#include "backends/terminal/colour_map.h"

namespace vorn::bench {

namespace {

// A quarter of the range, because the sums below add at most four costs: four of these still fit
// in a size_t, where a wrapped sum would look cheap and win.
constexpr std::size_t impossible = std::numeric_limits<std::size_t>::max() / 4;

// tigetstr has two failure values, null for an absent capability and -1 for a name that is no
// string capability; both become null here.
const char* capability(const char* name) {
  const char* text = tigetstr(name);
  if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return nullptr;
  return text;
}

std::size_t plain(const char* name) {
  const char* text = capability(name);
  return text == nullptr ? impossible : std::strlen(text);
}

std::size_t with(const char* name, int a) {
  const char* text = capability(name);
  return text == nullptr ? impossible : std::strlen(tiparm(text, a));
}

std::size_t with(const char* name, int a, int b) {
  const char* text = capability(name);
  return text == nullptr ? impossible : std::strlen(tiparm(text, a, b));
}

}  // namespace

// Returns a copy, since the text tiparm gives back lasts only until its next call.
std::string control_sequence(const char* name) {
  const char* text = capability(name);
  return text == nullptr ? std::string() : std::string(text);
}

std::string control_sequence(const char* name, int parameter) {
  const char* text = capability(name);
  return text == nullptr ? std::string() : std::string(tiparm(text, parameter));
}

// Curses must have its terminal set up before this runs, as each figure comes from its current
// description.
ControlCosts::ControlCosts(int lines, int columns, terminal::ColourDepth depth)
    : lines_(lines), columns_(columns) {
  for (int line = 0; line < lines; ++line)
    for (int column = 0; column < columns; ++column) move_.push_back(with("cup", line, column));
  // One loop fills the tables of both axes, so the shorter axis gets entries that are not used.
  const int longest = std::max(lines, columns);
  for (int n = 0; n < longest; ++n) {
    up_.push_back(repeated("cuu1", "cuu", n));
    down_.push_back(repeated("cud1", "cud", n));
    left_.push_back(repeated("cub1", "cub", n));
    right_.push_back(repeated("cuf1", "cuf", n));
    to_line_.push_back(with("vpa", n));
    to_column_.push_back(with("hpa", n));
  }
  carriage_return_ = plain("cr");
  // The colours as the back-end sets them, which may be other than the description's.
  const terminal::ColourControls set = terminal::colour_controls(
      depth, control_sequence("setaf"), control_sequence("setab"), tigetnum("colors"));
  // Some shades need bold as well as a colour number, and the bytes of both count.
  for (int c = 0; c < palette_size; ++c) {
    const terminal::TerminalColour shade = terminal::terminal_colour(colour_numbered(c), depth);
    colour_[static_cast<std::size_t>(c)] =
        (set.foreground.empty() ? impossible
                                : std::strlen(tiparm(set.foreground.c_str(), shade.colour))) +
        (shade.bold ? plain("bold") : 0);
  }
  if (!set.background.empty())
    black_background_ = tiparm(set.background.c_str(), terminal::black_background(depth));
  erase_line_ = plain("el");
  erase_below_ = plain("ed");
  clear_ = plain("clear");
  // Showing and hiding may differ in length; the shorter stands for either.
  cursor_visibility_ = std::min(plain("cnorm"), plain("civis"));
}

std::size_t ControlCosts::vertical(int from_line, int line) const {
  if (line == from_line) return 0;
  const auto index = [](int n) { return static_cast<std::size_t>(n); };
  const std::size_t relative = line < from_line ? up_[index(from_line - line)]
                                                : down_[index(line - from_line)];
  return std::min(relative, to_line_[index(line)]);
}

std::size_t ControlCosts::horizontal(int from_column, int column) const {
  if (column == from_column) return 0;
  const auto index = [](int n) { return static_cast<std::size_t>(n); };
  const std::size_t relative = column < from_column ? left_[index(from_column - column)]
                                                    : right_[index(column - from_column)];
  std::size_t cost = std::min(relative, to_column_[index(column)]);
  if (column == 0) cost = std::min(cost, carriage_return_);
  return cost;
}

// Only the starting cell is checked, and one off the screen leaves the absolute move alone. The
// target must be on the screen, as it indexes the tables directly.
std::size_t ControlCosts::move(int from_line, int from_column, int line, int column) const {
  std::size_t cost = cup(line, column);
  if (from_line < 0 || from_line >= lines_ || from_column < 0 || from_column >= columns_)
    return cost;
  cost = std::min(cost, vertical(from_line, line) + horizontal(from_column, column));
  // A carriage return first, then along the row from its start.
  if (column != from_column)
    cost = std::min(cost, carriage_return_ + vertical(from_line, line) + horizontal(0, column));
  return cost;
}

std::size_t ControlCosts::colour(Colour colour) const {
  return colour_[static_cast<std::size_t>(palette_number(colour))];
}

// With a 3-byte single step and a 4-byte counted one, one step costs min(3, 4) = 3 and two cost
// min(6, 4) = 4. The test for impossible comes before the multiplication, which would otherwise
// overflow.
std::size_t ControlCosts::repeated(const char* one, const char* many, int count) const {
  const std::size_t single = plain(one);
  const std::size_t each =
      single >= impossible ? impossible : single * static_cast<std::size_t>(count);
  return std::min(each, with(many, count));
}

std::size_t ControlCosts::scroll(int bottom, int rows, int lines, int from_line,
                                 int from_column) const {
  const std::size_t feed = repeated("ind", "indn", rows);
  // The whole screen scrolls with line feeds at its foot.
  const std::size_t whole =
      bottom == lines - 1 ? move(from_line, from_column, bottom, 0) + feed : impossible;
  // A scroll region around the rows, put back afterwards.
  const std::size_t region =
      with("csr", 0, bottom) + cup(bottom, 0) + feed + with("csr", 0, lines - 1);
  // Lines deleted at the top and as many inserted below the rows.
  const std::size_t lines_moved = cup(0, 0) + repeated("dl1", "dl", rows) +
                                  cup(bottom - rows + 1, 0) + repeated("il1", "il", rows);
  return std::min({whole, region, lines_moved});
}

}  // namespace vorn::bench
