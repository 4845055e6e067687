// Asking the terminal, at start, what it shows beyond its description: a short wait for
// each round, and answers that come later are still known for what they are and dropped.
#include <chrono>
#include <cmath>

#include <curses.h>
#include <poll.h>

#include "console/terminal/curses_terminal.h"

namespace vorn::terminal {

namespace {

// Over the slowest links an answer may take this long; it is dropped, never typed.
constexpr std::chrono::seconds late_answers{10};

}  // namespace

int CursesTerminal::ask_terminal() {
  using steady = std::chrono::steady_clock;
  const auto wait = std::chrono::duration_cast<steady::duration>(
      std::chrono::duration<double>(std::max(setup_.answer_wait, 0.0)));
  auto ask = [&](const std::string& round) {
    send(round);
    answers_.asked_round();
    const auto deadline = steady::now() + wait;
    while (answers_.awaited()) {
      const double left = std::chrono::duration<double>(deadline - steady::now()).count();
      if (left <= 0) return;
      pollfd input{setup_.input_fd, POLLIN, 0};
      const int ready = poll(&input, 1, static_cast<int>(std::ceil(left * 1000)));
      if (ready == 0) return;
      if (ready < 0) continue;  // a signal: it is acted on at the game's first wait
      int taken = 0;
      for (int code; (code = wgetch(keys_window_)) != ERR; ++taken) answers_.take(code, codes_);
      answers_.end_of_input(codes_);
      if (taken == 0) return;  // the input has ended or gone: nothing will answer
    }
  };
  ask(std::string(first_round));
  // Only a terminal that passes over control strings it does not know hears the second.
  if (answers_.device_class() >= reads_control_strings) ask(second_round());
  answers_.stop_listening();
  answers_until_ = steady::now() + late_answers;
  return answers_.colours();
}

}  // namespace vorn::terminal
