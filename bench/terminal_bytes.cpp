// The bytes the real back-end sends to the terminal over a scripted whole game, against
// the least that would show the same screens.
//
//   terminal_bytes [--games N] [--worst N] [--all-keys-at-once]
//
// Each game is played by a sensible player on the virtual clock, one key per show as a
// person types; the back-end draws on a pseudo-terminal of 80x25 and one of 80x24, whose
// master side is read after every show.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "backends/terminal/curses_terminal.h"
#include "control_costs.h"
#include "headless_game.h"
#include "least_output.h"
#include "pty_console.h"

namespace vorn::bench {
namespace {

struct Options {
  int games = 3;
  int worst = 0;
  bool one_key_per_show = true;
};

struct ShowCount {
  std::size_t number = 0;
  std::size_t sent = 0;
  std::size_t least = 0;
  std::string bytes;
};

// Shows each screen on the terminal and counts what went out for it.
class MeasuringDisplay final : public Display {
 public:
  MeasuringDisplay(Pty& pty, LeastOutput& least, bool keep_bytes)
      : pty_(pty), least_(least), keep_bytes_(keep_bytes) {}

  void place_cursor(int row, int column) override {
    row_ = row;
    column_ = column;
    pty_.terminal().place_cursor(row, column);
  }

  void hide_cursor() override {
    row_ = 0;  // off the screen: no cursor to place
    pty_.terminal().hide_cursor();
  }

  void show(const Frame& frame) override {
    const Screen& screen = frame.screen;
    pty_.terminal().show(frame);
    ShowCount count;
    count.number = shows.size() + 1;
    std::string bytes = pty_.drain(1);
    count.sent = bytes.size();
    sent += bytes;
    count.least = least_.show({screen, row_, column_});
    if (keep_bytes_) count.bytes = std::move(bytes);
    shows.push_back(std::move(count));
  }

  std::vector<ShowCount> shows;
  std::string sent;  // everything the shows sent, in order

 private:
  Pty& pty_;
  LeastOutput& least_;
  bool keep_bytes_;
  int row_ = 1;
  int column_ = 1;
};

std::string printable(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == 0x1b) {
      out += "\\e";
    } else if (c < 0x20 || c == 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", c);
      out += code;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

void measure(int lines, const Options& options) {
  Pty pty(lines, 80);
  const std::size_t opening = pty.drain(50).size();
  const terminal::Layout layout = pty.terminal().layout();
  const ControlCosts costs(lines, 80, pty.terminal().colour_depth());
  LeastOutput least(costs, layout, lines);
  MeasuringDisplay display(pty, least, options.worst > 0);

  ScratchFolder folder;
  for (int game = 0; game < options.games; ++game)
    play_answered_game(36000 + game * 97.25, game, folder.high_score_file(), display,
                       options.one_key_per_show);
  const std::size_t late = pty.drain(100).size();  // anything the last shows left behind
  const std::string background = costs.black_background();
  const std::string resets[] = {control_sequence("sgr0"), control_sequence("op")};
  pty.close_terminal();
  const std::size_t closing = pty.drain(100).size();

  std::size_t sent = late;
  std::size_t fewest = 0;
  std::size_t below_least = 0;  // a yard that is beaten is no least: it must learn the trick
  for (const ShowCount& show : display.shows) {
    sent += show.sent;
    fewest += show.least;
    below_least += show.sent < show.least ? 1 : 0;
  }
  std::printf("80x%d, %d game(s), %zu shows: sent %zu bytes, least %zu, ratio %.3f"
              " (opening %zu, closing %zu bytes besides)\n",
              lines, options.games, display.shows.size(), sent, fewest,
              static_cast<double>(sent) / static_cast<double>(fewest), opening, closing);
  if (below_least > 0)
    std::printf("  %zu show(s) sent fewer bytes than the least: the least is wrong\n",
                below_least);

  // Where the bytes above the least go: curses sets the background again with every
  // colour, and puts the attributes back to normal after every update that ends in colour.
  const auto bytes_of = [&](const std::string& sequence) {
    std::size_t count = 0;
    for (std::size_t at = 0; !sequence.empty() && (at = display.sent.find(sequence, at)) !=
                                                      std::string::npos;
         at += sequence.size())
      ++count;
    return count * sequence.size();
  };
  std::printf("  of which the black background set with each colour: %zu bytes,"
              " attributes reset to normal (sgr0, op): %zu bytes\n",
              bytes_of(background), bytes_of(resets[0]) + bytes_of(resets[1]));

  std::vector<ShowCount> worst = display.shows;
  std::sort(worst.begin(), worst.end(), [](const ShowCount& a, const ShowCount& b) {
    return a.sent - std::min(a.sent, a.least) > b.sent - std::min(b.sent, b.least);
  });
  worst.resize(std::min(worst.size(), static_cast<std::size_t>(options.worst)));
  for (const ShowCount& show : worst)
    std::printf("  show %zu: sent %zu, least %zu\n    %s\n", show.number, show.sent, show.least,
                printable(show.bytes).c_str());
}

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--games" && i + 1 < argc) {
      options.games = std::max(1, std::atoi(argv[++i]));
    } else if (option == "--worst" && i + 1 < argc) {
      options.worst = std::max(0, std::atoi(argv[++i]));
    } else if (option == "--all-keys-at-once") {
      options.one_key_per_show = false;
    } else {
      std::fprintf(stderr, "usage: terminal_bytes [--games N] [--worst N] [--all-keys-at-once]\n");
      std::exit(2);
    }
  }
  return options;
}

}  // namespace
}  // namespace vorn::bench

int main(int argc, char** argv) {
  const vorn::bench::Options options = vorn::bench::parse(argc, argv);
  vorn::bench::use_utf8_locale();
  for (int lines : {25, 24}) vorn::bench::measure(lines, options);
  return 0;
}
