// Asking the terminal what it shows beyond its description: a short wait at start, so that
// the first picture nearly always comes in the right colours, and answers that come later
// heeded as they come, never typed.
#include <algorithm>
#include <chrono>
#include <cmath>

#include <curses.h>
#include <poll.h>

#include "backends/terminal/curses_terminal.h"

namespace vorn::terminal {

namespace {

using steady = std::chrono::steady_clock;

steady::duration lasting(double seconds) {
  return std::chrono::duration_cast<steady::duration>(
      std::chrono::duration<double>(std::max(seconds, 0.0)));
}

}  // namespace

void CursesTerminal::ask_terminal() {
  const auto deadline = steady::now() + lasting(setup_.answer_wait);
  ask(first_round);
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
    ask_again_if_due();
  }
}

void CursesTerminal::ask(std::string_view round) {
  send(std::string(round));
  answers_.asked_round();
  ++rounds_sent_;
  answers_until_ = steady::now() + lasting(setup_.late_answers);
}

bool CursesTerminal::ask_again_if_due() {
  if (rounds_sent_ != 1 || answers_.device_class() < reads_control_strings) return false;
  ask(second_round());
  return true;
}

// An answer heard at any time counts: a terminal over a link that stalled for a while still
// gets its colours, as long as it comes in one piece once the time for answers is over.
void CursesTerminal::heed_answers() {
  // The round sets colours of its own to read them back, and resets the pen after them.
  if (ask_again_if_due()) output_->lose_pen();
  if (answers_.colours() <= facts_.answered) return;
  facts_.answered = answers_.colours();
  if (terminal::colour_depth(facts_) == depth_) return;
  use_colours();
  picture_.clear();
  render();
}

void CursesTerminal::end_late_answers() {
  if (!answers_.waiting() || steady::now() < answers_until_) return;
  std::vector<int> codes;
  answers_.stop_waiting(codes);
  for (const int code : codes) take_key(code);
}

}  // namespace vorn::terminal
