/*
 * Turns the command line into an Options value and writes the help and version texts. One table
 * drives both the parsing and the list in the usage text; a new option needs a row there, a Flag
 * and a case in read_options. Reading goes on to the last argument even after a mistake, and only
 * then is the action chosen.
 */
#include "game/main/options.h"

#include <algorithm>
#include <array>

#include "game/version.h"

namespace vorn {

namespace {

enum class Flag { theme_colours, lines, help, version };

struct OptionRow {
  std::string_view long_name;
  char short_name;  // 0: none
  Flag flag;
  std::string_view meaning;
};

// In the order the usage text lists them; the ones that play a game come first.
constexpr std::array<OptionRow, 4> option_rows{{
    // long name        short  flag                  meaning
    {"theme-colours",   0,     Flag::theme_colours,
     "draw in the terminal theme's own 16 colours, not the PC's"},
    {"lines",           0,     Flag::lines,
     "play in plain lines of text, for screen readers and pipes"},
    {"help",            'h',   Flag::help,           "show this text and exit"},
    {"version",         'V',   Flag::version,        "show the version and exit"},
}};

constexpr std::string_view about =
    "A strategy adventure for the terminal: train six adventurers at a school of\n"
    "magic, then lead them into Dr Vorn's castle to rescue the Princess.\n"
    "Needs an interactive terminal of at least 80x24. Plain lines need none: they\n"
    "play on any terminal, through pipes or files, and a terminal that cannot\n"
    "place the cursor (TERM=dumb) gets them by itself. The high scores are kept in\n"
    "RORUDO.HST in the current folder.\n";

// Picks the options for the first usage line; help and version have a line of their own, written
// out by hand.
bool plays(const OptionRow& row) { return row.flag != Flag::help && row.flag != Flag::version; }

const OptionRow* find_long(std::string_view name) {
  const auto row = std::ranges::find(option_rows, name, &OptionRow::long_name);
  return row == option_rows.end() ? nullptr : &*row;
}

const OptionRow* find_short(char letter) {
  const auto row = std::ranges::find(option_rows, letter, &OptionRow::short_name);
  return row == option_rows.end() ? nullptr : &*row;
}

}  // namespace

Options read_options(std::span<const std::string_view> arguments) {
  Options options;
  bool help = false;
  bool version = false;
  // Keeps the first complaint only and lets the reading go on, so that a later --help is still
  // seen.
  auto refuse = [&](std::string why) {
    if (options.complaint.empty()) options.complaint = std::move(why);
  };
  auto take = [&](const OptionRow& row) {
    switch (row.flag) {
      case Flag::theme_colours: options.theme_colours = true; break;
      case Flag::lines: options.lines = true; break;
      case Flag::help: help = true; break;
      case Flag::version: version = true; break;
    }
  };

  bool operands_only = false;  // after "--"
  for (std::string_view argument : arguments) {
    // Only the first -- is a separator: a second one, or a --help after it, counts as an operand
    // and is refused.
    if (!operands_only && argument == "--") {
      operands_only = true;
    } else if (operands_only || argument.size() < 2 || argument[0] != '-') {
      // A lone - or an empty argument also ends up here, too short to be an option.
      refuse("unexpected argument: " + std::string(argument));
    } else if (argument.starts_with("--")) {
      // For --lines=5 the = is at 7, so five characters from 2 give lines. Without an =, find
      // returns npos, and the huge count simply runs to the end.
      const std::string_view name = argument.substr(2, argument.find('=') - 2);
      const OptionRow* row = find_long(name);
      if (row == nullptr) {
        refuse("unknown option: --" + std::string(name));
      } else if (name.size() + 2 < argument.size()) {
        // In --lines=5 the dashes and name make up 7 of 9 characters, so a value was given;
        // --lines= is refused too, at 7 of 8.
        refuse("option --" + std::string(name) + " takes no value");
      } else {
        take(*row);
      }
    } else {
      for (char letter : argument.substr(1)) {
        const OptionRow* row = find_short(letter);
        if (row == nullptr) {
          refuse(std::string("unknown option: -") + letter);
        } else {
          take(*row);
        }
      }
    }
  }

  // Help is tested before the complaint and version after it: -xh shows the help, -xV is refused.
  if (help) {
    options.action = Options::Action::show_help;
  } else if (!options.complaint.empty()) {
    options.action = Options::Action::refuse;
  } else if (version) {
    options.action = Options::Action::show_version;
  }
  return options;
}

std::string usage_text() {
  std::string text = "Usage: drvorn";
  for (const OptionRow& row : option_rows)
    if (plays(row)) text += " [--" + std::string(row.long_name) + "]";
  text += "\n       drvorn --help | --version\n";
  text += about;

  std::size_t width = 0;
  for (const OptionRow& row : option_rows) width = std::max(width, row.long_name.size());
  for (const OptionRow& row : option_rows) {
    // Six spaces take the same width as a short option with its indent, comma and space, so the
    // long names line up.
    text += row.short_name != 0 ? std::string("  -") + row.short_name + ", " : std::string(6, ' ');
    text += "--" + std::string(row.long_name);
    // Pads to the longest name plus two: theme-colours has 13 characters, so lines gets 13 - 5 + 2
    // = 10 spaces.
    text += std::string(width - row.long_name.size() + 2, ' ');
    text += std::string(row.meaning) + "\n";
  }
  return text;
}

std::string version_line() { return "drvorn " + std::string(version_text) + "\n"; }

}  // namespace vorn
