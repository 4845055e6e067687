// What the real terminal back-end costs: the pictures of recorded whole games drawn through
// it on a pseudo-terminal, against plain ncurses drawing the same pictures, and a whole game
// on the terminal against the same game headless. The time is the processor time of the
// drawing thread, system calls included; the emulator's side is read by a thread of its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include <unistd.h>

#include "byte_sink.h"
#include "curses_anchor.h"
#include "headless_game.h"
#include "pty_console.h"
#include "recorded_pictures.h"
#include "testing/files.h"
#include "testing/terminal/test_descriptions.h"

namespace vorn::bench {
namespace {

constexpr int game_kinds = 4;

const std::vector<std::vector<Picture>>& recorded_games() {
  static const std::vector<std::vector<Picture>> games = [] {
    std::vector<std::vector<Picture>> all;
    for (int kind = 0; kind < game_kinds; ++kind) all.push_back(record_pictures(kind));
    return all;
  }();
  return games;
}

// Per game: processor time, pictures, bytes; reported per picture.
class Tally {
 public:
  explicit Tally(const ByteSink* sink) : sink_(sink) {
    if (sink_ != nullptr) bytes_before_ = sink_->settled_bytes();
  }
  // `draw` gives back how many pictures it showed.
  template <typename Draw>
  void game(benchmark::State& state, Draw&& draw) {
    const double before = thread_seconds();
    const std::size_t pictures = draw();
    const double cpu = thread_seconds() - before;
    state.SetIterationTime(cpu);
    cpu_ += cpu;
    pictures_ += pictures;
  }
  void report(benchmark::State& state) const {
    const double pictures = static_cast<double>(pictures_);
    state.counters["us_per_picture"] = 1e6 * cpu_ / pictures;
    state.counters["pictures_per_game"] =
        benchmark::Counter(pictures, benchmark::Counter::kAvgIterations);
    if (sink_ != nullptr)
      state.counters["bytes_per_picture"] =
          static_cast<double>(sink_->settled_bytes() - bytes_before_) / pictures;
  }

 private:
  const ByteSink* sink_;
  std::size_t bytes_before_ = 0;
  double cpu_ = 0;
  std::size_t pictures_ = 0;
};

int lines_of(const benchmark::State& state) { return static_cast<int>(state.range(1)); }
int columns_of(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// A terminal of direct colour, from the tests' own description, which TERMINFO then finds
// first; the process keeps it to its end.
const char* direct_colour_type() {
  static const bool compiled = [] {
    static const testing::ScratchFolder folder("bench-terminfo");
    if (!terminal::compile_test_descriptions(folder.path())) return false;
    setenv("TERMINFO", folder.path().c_str(), 1);
    return true;
  }();
  if (!compiled) throw std::runtime_error("tic could not compile the direct-colour description");
  return "vorn-direct";
}

// The third argument: 0 for a terminal of 256 colours, 1 for one of direct colour.
const char* type_of(const benchmark::State& state) {
  return state.range(2) == 0 ? "xterm-256color" : direct_colour_type();
}

template <typename Back>
void draw_recorded(benchmark::State& state, Back& back, const ByteSink& sink) {
  Tally tally(&sink);
  std::size_t kind = 0;
  for (auto _ : state) {
    const std::vector<Picture>& game = recorded_games()[kind];
    tally.game(state, [&] {
      show_pictures(game, back);
      return game.size();
    });
    kind = (kind + 1) % recorded_games().size();
  }
  tally.report(state);
}

// The terminal's cells that change from picture to picture, over the recorded games: what
// the drawing's cost should follow, rather than the terminal's size.
double changed_cells_per_picture(int lines, int columns, const char* type) {
  Pty pty(lines, columns, type);
  ByteSink sink(pty.master());
  terminal::CursesTerminal& terminal = pty.terminal();
  std::vector<terminal::ShownCell> before(static_cast<std::size_t>(lines * columns));
  std::size_t changed = 0;
  std::size_t pictures = 0;
  for (const std::vector<Picture>& game : recorded_games())
    for (const Picture& picture : game) {
      place_cursor(picture, terminal);
      terminal.show(picture.frame);
      for (int line = 0; line < lines; ++line)
        for (int column = 0; column < columns; ++column) {
          terminal::ShownCell& was = before[static_cast<std::size_t>(line * columns + column)];
          const terminal::ShownCell now = terminal.shown(line, column);
          changed += now == was ? 0 : 1;
          was = now;
        }
      ++pictures;
    }
  return static_cast<double>(changed) / static_cast<double>(pictures);
}

// The game's own back-end.
void BM_PicturesBackEnd(benchmark::State& state) {
  const char* type = type_of(state);
  const double changed = changed_cells_per_picture(lines_of(state), columns_of(state), type);
  Pty pty(lines_of(state), columns_of(state), type);
  ByteSink sink(pty.master());
  draw_recorded(state, pty.terminal(), sink);
  state.counters["changed_cells_per_picture"] = changed;
  state.counters["colours"] = terminal::colour_count(pty.terminal().colour_depth());
}

// Plain ncurses: every cell into its window, then its refresh.
void BM_PicturesCurses(benchmark::State& state) {
  recorded_games();
  const PtyEnds ends = open_pty(lines_of(state), columns_of(state));
  {
    ByteSink sink(ends.master);
    CursesAnchor curses(ends.slave, ends.slave, type_of(state));
    draw_recorded(state, curses, sink);
    state.counters["colours"] = terminal::colour_count(curses.depth());
  }
  close(ends.slave);
  close(ends.master);
}

// One key echoed at a prompt, again and again: a picture that differs by one cell.
template <typename Back>
void echo_keys(benchmark::State& state, Back& back) {
  const std::vector<Picture>& game = recorded_games()[0];
  // A prompt from the middle of the game: a picture with a cursor where the player types.
  std::size_t middle = game.size() / 2;
  while (middle + 1 < game.size() && game[middle].cursor_row == 0) ++middle;
  Picture prompt = game[middle];
  const int column = std::min(prompt.cursor_column, screen_columns - 1);
  back.place_cursor(prompt.cursor_row, column + 1);
  back.show(prompt.frame);
  prompt.frame.shown();  // what follows is typed in place: nothing scrolls
  std::size_t keys = 0;
  for (auto _ : state) {
    const double before = thread_seconds();
    prompt.frame.screen.at(prompt.cursor_row, column).ch = keys % 2 == 0 ? U'x' : U' ';
    back.show(prompt.frame);
    state.SetIterationTime(thread_seconds() - before);
    ++keys;
  }
}

void BM_EchoBackEnd(benchmark::State& state) {
  Pty pty(lines_of(state), columns_of(state));
  ByteSink sink(pty.master());
  echo_keys(state, pty.terminal());
}

void BM_EchoCurses(benchmark::State& state) {
  const PtyEnds ends = open_pty(lines_of(state), columns_of(state));
  {
    ByteSink sink(ends.master);
    CursesAnchor curses(ends.slave, ends.slave);
    echo_keys(state, curses);
  }
  close(ends.slave);
  close(ends.master);
}

// Whole games, the player reading the screen and typing one key per picture.
template <typename Display>
void play_games(benchmark::State& state, Display& display, const ByteSink* sink) {
  ScratchFolder folder;
  Tally tally(sink);
  int kind = 0;
  for (auto _ : state) {
    tally.game(state, [&] {
      return play_answered_game(36000 + kind * 97.25, kind, folder.high_score_file(), display,
                                true)
          .shows;
    });
    kind = (kind + 1) % game_kinds;
  }
  tally.report(state);
}

void BM_GameHeadless(benchmark::State& state) {
  NullDisplay display;
  play_games(state, display, nullptr);
}

void BM_GameOnTerminal(benchmark::State& state) {
  Pty pty(lines_of(state), columns_of(state));
  ByteSink sink(pty.master());
  play_games(state, pty.terminal(), &sink);
}

void sizes(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"columns", "lines"})->Args({80, 25})->Args({200, 60});
  bench->UseManualTime()->Unit(benchmark::kMillisecond);
}

// The pictures in the 256-colour entries and in direct colour.
void sizes_and_colours(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"columns", "lines", "direct"});
  for (const int direct : {0, 1}) bench->Args({80, 25, direct})->Args({200, 60, direct});
  bench->UseManualTime()->Unit(benchmark::kMillisecond);
}

void echo_sizes(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"columns", "lines"})->Args({80, 25})->Args({200, 60});
  bench->UseManualTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_PicturesBackEnd)->Apply(sizes_and_colours);
BENCHMARK(BM_PicturesCurses)->Apply(sizes_and_colours);
BENCHMARK(BM_EchoBackEnd)->Apply(echo_sizes);
BENCHMARK(BM_EchoCurses)->Apply(echo_sizes);
BENCHMARK(BM_GameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameOnTerminal)->Apply(sizes);

}  // namespace
}  // namespace vorn::bench
