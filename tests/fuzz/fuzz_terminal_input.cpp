// Fuzzes the reader of what the terminal sends: keys and the terminal's answers, in reads
// at times of the input's choosing. Every key handed on is one the game knows; a read cut
// anywhere into two at the same moment reads as the whole, so nothing hangs on where reads
// end; an answer cut anywhere while answers are awaited is known and never typed, however
// long the pause at the cut; once all times are over nothing is held.
//
// Input: a header byte (bit 0: the terminal was asked a round at the start; bit 1: the
// answers' time is already over), then reads: a pause (in 5 ms), a length, a byte saying
// where the read is cut (and, with its bit 7, whether an answer follows the read), a
// pause for that answer's cut (in 10 ms), then the read's bytes.
#include <clocale>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backends/terminal/input_parser.h"
#include "console/key.h"
#include "fuzz_check.h"

namespace {

using vorn::fuzz::check;
using vorn::terminal::InputParser;
using vorn::terminal::KeyQueue;
namespace key = vorn::key;

constexpr double escape_delay = 0.05;
constexpr double answer_time = 10;
constexpr std::size_t room = 256;  // small, so that a long read fills the queue
constexpr std::string_view answer = "\x1b[?64;1;2;6;22c";

struct Read {
  double pause;  // since the read or answer before
  std::string bytes;
  std::size_t cut;  // where the read is split, for the second run
  bool answer_after;
  std::size_t answer_cut;
  double answer_pause;
};

struct Input {
  bool asked = false;
  bool answers_over = false;
  std::vector<Read> reads;
};

Input read_input(const uint8_t* data, size_t size) {
  Input input;
  std::size_t at = 0;
  const auto next = [&] { return at < size ? data[at++] : uint8_t{0}; };
  const uint8_t header = next();
  input.asked = (header & 1) != 0;
  input.answers_over = (header & 2) != 0;
  while (at < size) {
    Read read;
    read.pause = next() * 0.005;
    const std::size_t length = next();
    const uint8_t cut = next();
    read.answer_after = (cut & 0x80) != 0;
    read.answer_pause = next() * 0.01;
    while (read.bytes.size() < length && at < size) read.bytes += static_cast<char>(next());
    read.cut = read.bytes.empty() ? 0 : (cut & 0x7f) % (read.bytes.size() + 1);
    read.answer_cut = 1 + (cut & 0x7f) % (answer.size() - 1);
    input.reads.push_back(std::move(read));
  }
  return input;
}

// The terminal's keys that the game acts on: nothing else is handed on.
bool game_key(vorn::Key k) {
  if (k == key::enter || k == key::backspace || k == key::escape || k == key::left) return true;
  return k.character() != 0;
}

void take_keys(KeyQueue& keys, std::vector<vorn::Key>& taken) {
  while (const auto k = keys.pop()) {
    check(game_key(*k), "every key handed on is one the game knows");
    taken.push_back(*k);
  }
}

struct Outcome {
  std::vector<vorn::Key> keys;
  int device_class = 0;
  int colours = 0;
};

// The reads in turn; `split`: each cut in two.
Outcome run(const Input& input, bool split) {
  InputParser parser({.keys = {.left = "\x1bOD", .enter = "\x1bOM"}, .erase = 0x15,
                      .escape_delay = escape_delay});
  if (input.asked) parser.asked_round(input.answers_over ? 0 : answer_time);
  KeyQueue keys(room);
  Outcome outcome;
  double now = 0;
  for (const Read& read : input.reads) {
    now += read.pause;
    if (split) {
      parser.read(std::string_view(read.bytes).substr(0, read.cut), now, keys);
      parser.read(std::string_view(read.bytes).substr(read.cut), now, keys);
    } else {
      parser.read(read.bytes, now, keys);
    }
    take_keys(keys, outcome.keys);
    if (!read.answer_after || parser.holding()) continue;
    // Asked again, the terminal answers in two pieces with a pause between.
    parser.asked_round(now + answer_time);
    const int rounds = parser.answers().rounds_awaited();
    parser.read(answer.substr(0, read.answer_cut), now, keys);
    now += read.answer_pause;
    parser.time_passes(now, keys);
    parser.read(answer.substr(read.answer_cut), now, keys);
    check(keys.empty(), "an answer cut anywhere is never typed");
    check(parser.answers().rounds_awaited() == rounds - 1, "an answer cut anywhere is known");
    check(parser.answers().device_class() != 0, "an answer gives the terminal's class");
  }
  parser.time_passes(now + answer_time + 1, keys);
  take_keys(keys, outcome.keys);
  check(!parser.holding(), "once every time is over nothing is held");
  outcome.device_class = parser.answers().device_class();
  outcome.colours = parser.answers().colours();
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // As the terminal reads its keys where the locale names no encoding.
  static const bool utf8 = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  (void)utf8;
  const Input input = read_input(data, size);
  const Outcome whole = run(input, false);
  const Outcome split = run(input, true);
  check(whole.keys == split.keys, "a read cut in two gives the same keys");
  check(whole.device_class == split.device_class && whole.colours == split.colours,
        "a read cut in two gives the same answers");
  return 0;
}
