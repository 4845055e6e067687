/*
 * Plays the game over two file descriptors, turning the bytes read into queued keys and the frames
 * shown into lines. A question runs in a fixed order: awaiting_input holds the keys back, the next
 * show tells from the cursor whether a line or a single key is wanted and lets one key go, and the
 * key that answers is reported to the writer, which then knows where the next text starts. Keys
 * typed ahead wait in the queue, and the end of input matters only once that queue is empty.
 */
#include "backends/lines/lines_terminal.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <string_view>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "console/key.h"
#include "backends/posix/plain_locale.h"
#include "backends/posix/poll_timeout.h"
#include "backends/posix/write_all.h"

namespace vorn::lines {

namespace {

// The erase character the system's line editing uses, which may still come through.
unsigned char erase_character(int fd) {
  termios modes{};
  if (tcgetattr(fd, &modes) != 0 || modes.c_cc[VERASE] == _POSIX_VDISABLE) return 0;
  return modes.c_cc[VERASE];
}

}  // namespace

LinesSetup standard_streams() {
  LinesSetup setup;
  termios modes{};
  setup.echoed = isatty(setup.output_fd) != 0 && tcgetattr(setup.input_fd, &modes) == 0 &&
                 (modes.c_lflag & ECHO) != 0;
  return setup;
}

// The comma in typed_'s initializer makes the locale call run before TypedKeys is built.
LinesTerminal::LinesTerminal(LinesSetup setup)
    : setup_(setup),
      typed_((posix::take_plain_locale_as_utf8(), erase_character(setup.input_fd))) {}

LinesTerminal::~LinesTerminal() { send(writer_.finish()); }

void LinesTerminal::show(const Frame& frame) {
  // Only the first show after awaiting_input settles the kind of question; later shows, as the
  // typing goes on, must not end its line again.
  const bool asked = question_ == Question::unknown;
  if (asked) question_ = typing_ ? Question::typing : Question::key;
  send(writer_.next(frame, typing_));
  if (asked && !setup_.echoed) send(writer_.end_question_line());
  held_ = false;
}

void LinesTerminal::awaiting_input(const Frame& /*frame*/) {
  question_ = Question::unknown;
  held_ = true;
}

std::optional<Key> LinesTerminal::next_key() {
  if (held_) return std::nullopt;
  if (keys_.empty() && !ended_ && !read_input()) ended_ = true;
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  // While a question is open each key shuts the gate behind it until the next show.
  if (question_ == Question::typing || question_ == Question::key) held_ = true;
  if (question_ == Question::typing && key == key::enter) {
    writer_.answered(true);
    question_ = Question::none;
  } else if (question_ == Question::key && key == key::space) {
    drop_rest_of_line();
    question_ = Question::none;
  }
  return key;
}

// The space has answered: the rest of its line, and its Enter, answer nothing else.
void LinesTerminal::drop_rest_of_line() {
  const auto end = std::find(keys_.begin(), keys_.end(), key::enter);
  const bool ended = end != keys_.end();
  if (ended) keys_.erase(keys_.begin(), end + 1);
  writer_.answered(ended);
}

void LinesTerminal::wait_for_key(double seconds) { wait(seconds, true); }

void LinesTerminal::sleep(double seconds) { wait(seconds, false); }

// The time left is recounted from a steady clock after every wake-up, so a wait neither
// drifts nor ends early.
void LinesTerminal::wait(double seconds, bool until_key) {
  using steady = std::chrono::steady_clock;
  // NaN has to become zero: it would pass the test for time left below and, not being finite, wait
  // without a timeout, as an infinite length does.
  const double length = std::isnan(seconds) ? 0.0 : seconds;
  const auto start = steady::now();
  for (;;) {
    if (until_key && !keys_.empty()) return;
    if (until_key && ended_) throw InputClosed();
    const double left =
        length - std::chrono::duration<double>(steady::now() - start).count();
    if (left <= 0) return;
    pollfd input{setup_.input_fd, POLLIN, 0};
    const timespec timeout = posix::relative_timeout(left);
    // With no key wanted ppoll watches no descriptor, so input already waiting can't cut a pause
    // short.
    const int ready =
        ppoll(&input, until_key ? 1 : 0, std::isfinite(left) ? &timeout : nullptr, nullptr);
    if (ready > 0 && !read_input()) ended_ = true;
  }
}

bool LinesTerminal::read_input() {
  char buffer[4096];
  for (pollfd input{setup_.input_fd, POLLIN, 0}; poll(&input, 1, 0) > 0;) {
    if ((input.revents & POLLIN) == 0) return false;  // hung up, or no input at all
    const ssize_t n = read(setup_.input_fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    typed_.add(std::string_view(buffer, static_cast<std::size_t>(n)), keys_);
  }
  return true;
}

void LinesTerminal::send(const std::string& text) { posix::write_all(setup_.output_fd, text); }

}  // namespace vorn::lines
