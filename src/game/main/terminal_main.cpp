// The program's entry point: the real terminal, clock and random source under the game.
#include <clocale>
#include <cstdio>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "console/console.h"
#include "backends/lines/lines_terminal.h"
#include "console/random_source.h"
#include "backends/terminal/curses_terminal.h"
#include "backends/terminal/signals.h"
#include "console/system_clock.h"
#include "game/driver/play_games.h"
#include "game/main/options.h"

namespace {

void print(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

// Plain lines of text: the terminal's modes are never changed, so its signals keep their
// usual actions and nothing is left to put back.
int play_lines() {
  try {
    vorn::lines::LinesTerminal terminal(vorn::lines::standard_streams());
    vorn::SystemClock clock;
    vorn::SeededRandom random;
    vorn::Console console(terminal, clock, random, terminal);
    play_games(console, random, "RORUDO.HST");
    return 0;
  } catch (const vorn::InputClosed&) {
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "drvorn: %s\n", error.what());
    return 1;
  }
}

// Where the terminal's description cannot place the cursor to draw the screen, the game
// is played in lines instead.
int play(bool theme_colours) {
  std::optional<vorn::terminal::SignalHandlers> signals(std::in_place);
  try {
    vorn::terminal::CursesTerminal terminal({.theme_colours = theme_colours, .ask_terminal = true});
    vorn::SystemClock clock;
    vorn::SeededRandom random;
    vorn::Console console(terminal, clock, random, terminal);
    play_games(console, random, "RORUDO.HST");
    terminal.keep_last_screen();  // the credits stay once the game's screen is gone
    return 0;
  } catch (const vorn::InputClosed&) {
    return 0;  // the terminal went away: nobody is left to tell
  } catch (const vorn::Interrupted& stop) {
    return 128 + stop.signal;
  } catch (const vorn::terminal::CannotPlaceCursor&) {
    signals.reset();  // the line mode keeps the signals' usual actions
    return play_lines();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "drvorn: %s\n", error.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const vorn::Options options = vorn::read_options(arguments);
  switch (options.action) {
    case vorn::Options::Action::show_help:
      print(stdout, vorn::usage_text());
      return 0;
    case vorn::Options::Action::show_version:
      print(stdout, vorn::version_line());
      return 0;
    case vorn::Options::Action::refuse:
      std::fprintf(stderr, "drvorn: %s\n", options.complaint.c_str());
      print(stderr, vorn::usage_text());
      return 2;
    case vorn::Options::Action::play:
      break;
  }
  // Plain lines need no terminal: they go through pipes and files as well.
  if (!options.lines && (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0)) {
    print(stderr, "drvorn: the game needs an interactive terminal for its input and output\n");
    return 1;
  }
  std::setlocale(LC_ALL, "");
  if (options.lines) return play_lines();
  return play(options.theme_colours);
}
