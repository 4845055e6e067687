// Asking the terminal what it shows beyond its description: a short wait at start, so that
// the first picture nearly always comes in the right colours, and answers that come later
// heeded as they come, never typed.
#include <algorithm>

#include <poll.h>

#include "backends/posix/poll_timeout.h"
#include "backends/terminal/curses_terminal.h"

namespace vorn::terminal {

void CursesTerminal::ask_terminal() {
  const double deadline = steady_seconds() + std::max(setup_.answer_wait, 0.0);
  ask(first_round);
  while (input_.answers().awaited()) {
    const double left = deadline - steady_seconds();
    if (left <= 0) return;
    pollfd input{setup_.input_fd, POLLIN, 0};
    const timespec timeout = posix::relative_timeout(left);
    const int ready = ppoll(&input, 1, &timeout, nullptr);
    if (ready == 0) return;
    if (ready < 0) continue;  // a signal: it is acted on at the game's first wait
    // The input has ended or gone: nothing will answer.
    if ((input.revents & POLLIN) == 0 || read_input() == Read::ended) return;
  }
}

void CursesTerminal::ask(std::string_view round) {
  send(std::string(round));
  ++rounds_sent_;
  input_.asked_round(steady_seconds() + std::max(setup_.late_answers, 0.0));
}

bool CursesTerminal::ask_again_if_due() {
  if (rounds_sent_ != 1 || input_.answers().device_class() < reads_control_strings) return false;
  ask(second_round());
  return true;
}

// An answer heard at any time counts: a terminal over a link that stalled for a while still
// gets its colours.
void CursesTerminal::heed_answers() {
  // The round sets colours of its own to read them back, and resets the pen after them.
  if (ask_again_if_due() && output_) output_->lose_pen();
  const int colours = input_.answers().colours();
  if (colours <= facts_.answered) return;
  facts_.answered = colours;
  if (!output_ || terminal::colour_depth(facts_) == depth_) return;
  use_colours();
  picture_.clear();
  render();
}

}  // namespace vorn::terminal
