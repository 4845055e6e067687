// The command line: what each line of arguments asks for, and the usage text.
#include "game/main/options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace vorn {
namespace {

using Action = Options::Action;

// One command line and what read_options must return for it. The lines flag stands last with a
// default, so rows that expect it to be false can leave it out.
struct Case {
  std::vector<std::string_view> arguments;
  Action action;
  bool theme_colours;
  std::string_view complaint;
  bool lines = false;
};

// The flags and the complaint are expected as they were read, even when the action makes no use of
// them: --theme-colours before a stray word still gives true on a refused line, and an unknown
// option before -h keeps its complaint while help is shown.
const Case cases[] = {
    {{}, Action::play, false, ""},
    {{"--theme-colours"}, Action::play, true, ""},
    {{"--theme-colours", "--theme-colours"}, Action::play, true, ""},
    {{"--"}, Action::play, false, ""},
    {{"--lines"}, Action::play, false, "", true},
    {{"--lines", "--theme-colours"}, Action::play, true, "", true},
    // Help wins wherever it stands, over the version and over a line it would refuse.
    {{"--help"}, Action::show_help, false, ""},
    {{"-h"}, Action::show_help, false, ""},
    {{"--help", "--version"}, Action::show_help, false, ""},
    {{"--version", "--help"}, Action::show_help, false, ""},
    {{"-Vh"}, Action::show_help, false, ""},
    {{"--colour", "now", "-h"}, Action::show_help, false, "unknown option: --colour"},
    {{"--version"}, Action::show_version, false, ""},
    {{"-V"}, Action::show_version, false, ""},
    {{"--theme-colours", "-V"}, Action::show_version, true, ""},
    // The first thing not understood is named; nothing is guessed.
    {{"--colour"}, Action::refuse, false, "unknown option: --colour"},
    {{"--hlep", "--versoin"}, Action::refuse, false, "unknown option: --hlep"},
    {{"--vers"}, Action::refuse, false, "unknown option: --vers"},
    {{"--Help"}, Action::refuse, false, "unknown option: --Help"},
    {{"-v"}, Action::refuse, false, "unknown option: -v"},
    {{"-Vx"}, Action::refuse, false, "unknown option: -x"},
    {{"---help"}, Action::refuse, false, "unknown option: ---help"},
    {{"--help=yes"}, Action::refuse, false, "option --help takes no value"},
    {{"--theme-colours=on"}, Action::refuse, false, "option --theme-colours takes no value"},
    {{"--lines=yes"}, Action::refuse, false, "option --lines takes no value"},
    {{"--line"}, Action::refuse, false, "unknown option: --line"},
    {{"--version", "now"}, Action::refuse, false, "unexpected argument: now"},
    {{"--theme-colours", "now"}, Action::refuse, true, "unexpected argument: now"},
    {{"-"}, Action::refuse, false, "unexpected argument: -"},
    {{""}, Action::refuse, false, "unexpected argument: "},
    {{"--", "--help"}, Action::refuse, false, "unexpected argument: --help"},
};

TEST(Options, EachLineOfArgumentsAsksForOneThing) {
  for (const Case& c : cases) {
    std::string line;
    // The quotes make an empty argument visible in the trace, as '', and show where one argument
    // ends and the next begins.
    for (std::string_view argument : c.arguments) line += " '" + std::string(argument) + "'";
    SCOPED_TRACE("drvorn" + line);
    const Options options = read_options(c.arguments);
    // EXPECT rather than ASSERT, so one wrong field does not hide the others or the rows after it.
    EXPECT_EQ(options.action, c.action);
    EXPECT_EQ(options.theme_colours, c.theme_colours);
    EXPECT_EQ(options.complaint, c.complaint);
    EXPECT_EQ(options.lines, c.lines);
  }
}

TEST(Options, TheUsageNamesEveryOptionAndFitsTheTerminal) {
  const std::string usage = usage_text();
  // The line end is part of the match: it pins these two as the full list of playing options, in
  // table order.
  EXPECT_TRUE(usage.starts_with("Usage: drvorn [--theme-colours] [--lines]\n"));
  // The runs of spaces are checked as well, so this fails if the columns drift. A longer option
  // name in the table would widen the padding and call for new texts here.
  for (std::string_view line : {"      --theme-colours  draw in the terminal theme's own 16",
                                "      --lines          play in plain lines of text",
                                "  -h, --help           show this text and exit\n",
                                "  -V, --version        show the version and exit\n",
                                "RORUDO.HST"})
    EXPECT_NE(usage.find(line), std::string::npos) << line;
  std::istringstream lines(usage);
  // getline drops the line end, so the size is the row's width on screen as long as the text is
  // plain ASCII.
  for (std::string row; std::getline(lines, row);) EXPECT_LE(row.size(), 80u) << row;
  // Needs its own check, because getline returns a last row without a line end just the same.
  EXPECT_TRUE(usage.ends_with("\n"));
}

}  // namespace
}  // namespace vorn
