// The program's entry point: the real terminal, clock and random source under the game.
#include <clocale>
#include <cstdio>
#include <exception>
#include <string_view>

#include <unistd.h>

#include "console/console.h"
#include "console/random_source.h"
#include "console/terminal/curses_terminal.h"
#include "console/terminal/signals.h"
#include "console/system_clock.h"
#include "game/play_games.h"

namespace {

constexpr std::string_view version = "drvorn 1.08";
constexpr std::string_view usage =
    "Usage: drvorn [--theme-colours | --help | --version]\n"
    "A strategy adventure for the terminal: train six adventurers at a school of magic,\n"
    "then lead them into Dr Vorn's castle to rescue the Princess.\n"
    "Needs an interactive terminal of at least 80x24 with colours. The high scores are\n"
    "kept in RORUDO.HST in the current folder.\n"
    "  --theme-colours  draw in the terminal theme's own 16 colours, not the PC's\n"
    "  --help           show this text and exit\n"
    "  --version        show the version and exit\n";

// Writes by length, because a string_view need not end in a null character.
void print(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

// Runs the game and turns the way it ended into an exit status. The terminal object lives inside
// the try, so it is already destroyed when a catch block writes its message; the signal handlers
// are declared outside and are still in place then.
int play(bool theme_colours) {
  vorn::terminal::SignalHandlers signals;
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
    // The shell's convention for a program stopped by a signal: an interrupt, signal 2, gives
    // status 130.
    return 128 + stop.signal;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "drvorn: %s\n", error.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Holds for exactly one argument; the same option given twice makes argc 3 and is refused below.
  const bool theme_colours = argc == 2 && std::string_view(argv[1]) == "--theme-colours";
  if (argc > 1 && !theme_colours) {
    const std::string_view option = argv[1];
    // Help and version are answered when they stand alone; with a second argument the line falls
    // through to the refusal.
    if (argc == 2 && option == "--help") {
      print(stdout, usage);
      return 0;
    }
    if (argc == 2 && option == "--version") {
      print(stdout, version);
      print(stdout, "\n");
      return 0;
    }
    std::fprintf(stderr, "drvorn: unknown argument: %s\n", argv[1]);
    print(stderr, usage);
    // Status 2 marks a command line that was not accepted, apart from the 1 used when the game
    // cannot run.
    return 2;
  }
  // Checked after the options, so that the help and version texts can still be piped or sent to a
  // file.
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    print(stderr, "drvorn: the game needs an interactive terminal for its input and output\n");
    return 1;
  }
  // Takes the character set from the environment. It has to happen before play builds the curses
  // terminal, since curses works with the locale it finds at its start.
  std::setlocale(LC_ALL, "");
  return play(theme_colours);
}
