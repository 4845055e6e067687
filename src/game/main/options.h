#pragma once
// What the command line asks of the terminal's program.
#include <span>
#include <string>
#include <string_view>

namespace vorn {

struct Options {
  enum class Action { play, show_help, show_version, refuse };
  Action action = Action::play;
  bool theme_colours = false;  // the theme's own 16 colours, not the PC's
  bool lines = false;          // plain lines of text, for a screen reader or a text window
  std::string complaint;       // why the line is refused: "unknown option: --colour"
};

// Reads the arguments after the program's name. A help option wins wherever it stands;
// short options may be run together (-hV). Then anything not understood refuses the line,
// then a version option is answered; otherwise the game is played.
Options read_options(std::span<const std::string_view> arguments);

// What the help option prints, and what a refused line is answered with.
std::string usage_text();
// What the version option prints: "drvorn 1.08" and a line end.
std::string version_line();

}  // namespace vorn
