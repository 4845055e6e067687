/*
 * Turns the terminal's bytes into the game's keys and keeps its answers apart from them. Outside a
 * sequence a byte goes to the character decoder; inside one it is held until the sequence ends, a
 * byte breaks it or its time runs out. A whole sequence gives a key, an answer or nothing; a
 * broken one is replayed as the keys typed, or dropped if it had begun as an answer still in its
 * time. The held bytes, the state and the Esc flags describe one sequence and are cleared
 * together. Times are compared with each other, so all must come from one clock.
 */
#include "backends/terminal/input_parser.h"

#include <chrono>
#include <optional>
#include <utility>

#include "console/character_key.h"
#include "console/key.h"

namespace vorn::terminal {

namespace {

constexpr unsigned char escape = 0x1b;
constexpr std::size_t longest_sequence = 512;  // more is no key and no answer asked for
constexpr double never = std::numeric_limits<double>::infinity();

// The three ranges do not overlap: '?' and ';' are parameters, '$' is intermediate, 'c' is final.
// Control bytes, 0x7f and bytes from 0x80 are in none of them, so they break a sequence.
bool parameter_byte(unsigned char byte) { return byte >= 0x30 && byte <= 0x3f; }
bool intermediate_byte(unsigned char byte) { return byte >= 0x20 && byte <= 0x2f; }
bool final_byte(unsigned char byte) { return byte >= 0x40 && byte <= 0x7e; }

}  // namespace

// The clock's zero point is unspecified: only differences and comparisons of these values mean
// anything.
double steady_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

InputParser::InputParser(InputSetup setup) : setup_(std::move(setup)) {}

// The new time replaces the one before, so earlier rounds still unanswered are waited for until
// this one.
void InputParser::asked_round(double until) {
  answers_.asked_round();
  answers_until_ = until;
}

void InputParser::read(std::string_view bytes, double now, KeyQueue& keys) {
  // Time goes first, so that a late byte meets what the pause has already decided: with a delay of
  // 0.05, Esc at 0 and "[D" at 0.2 are three keys, not Left.
  time_passes(now, keys);
  for (const char c : bytes) take(static_cast<unsigned char>(c), now, keys);
}

void InputParser::time_passes(double now, KeyQueue& keys) {
  if (state_ == State::ground) return;
  if (state_ == State::escape && escape_handed_) {
    if (!in_answer_time(now)) to_ground();  // nothing is left to hand on
    return;
  }
  if (now < deadline()) return;
  if (state_ == State::escape) {
    // The Esc key at once; while answers are awaited, what follows may still be one.
    escape_kept_ = keys.push(key::escape);
    escape_handed_ = in_answer_time(now);
    if (!escape_handed_) to_ground();
    return;
  }
  // No begun answer is dropped here: its deadline never comes before the end of the answers' time,
  // so what is held is handed on.
  abandon(now, keys);
}

double InputParser::deadline() const {
  if (state_ == State::ground) return never;
  // Once the Esc key is handed on, this state has nothing left that could become a key.
  if (state_ == State::escape) return escape_handed_ ? never : last_byte_ + setup_.escape_delay;
  // With answers due until 10, Esc [ read at 0 waits until 10, not 0.05. A last byte that came
  // after that time gets only the escape delay.
  if (may_answer() && answers_.awaited() && last_byte_ < answers_until_) return answers_until_;
  return last_byte_ + setup_.escape_delay;
}

bool InputParser::begun_answer() const {
  switch (state_) {
    case State::csi_parameter:
    case State::csi_intermediate:
      return held_.size() > 2 && held_[2] == '?';
    case State::dcs_parameter:
    case State::dcs_intermediate:
    case State::dcs_string:
    case State::dcs_escape:
      return true;
    default:
      return false;
  }
}

bool InputParser::may_answer() const {
  return state_ == State::escape || (state_ == State::csi_parameter && held_.size() == 2) ||
         begun_answer();
}

void InputParser::take(unsigned char byte, double now, KeyQueue& keys) {
  // An overlong answer still in its time is swallowed up to its end; anything else overlong is
  // broken off at the next byte.
  if (overlong_ && !(begun_answer() && in_answer_time(now))) {
    broken(byte, now, keys);
    return;
  }
  switch (state_) {
    case State::ground:
      if (byte == escape) {
        characters_ = {};  // an Esc breaks off a character not yet finished
        // begin() leaves the two Esc flags alone, so they are set here.
        begin(State::escape, byte, now);
        escape_handed_ = false;
        escape_kept_ = false;
      } else {
        take_in_ground(byte, keys);
      }
      return;
    case State::escape:
      take_after_escape(byte, now, keys);
      return;
    case State::csi_parameter:
    case State::csi_intermediate:
      take_in_csi(byte, now, keys);
      return;
    case State::ss3:
      if (parameter_byte(byte)) {
        hold(byte, now);
      } else if (final_byte(byte)) {
        hold(byte, now);
        finish_ss3(keys);
      } else {
        broken(byte, now, keys);
      }
      return;
    default:
      take_in_dcs(byte, now, keys);
      return;
  }
}

void InputParser::take_in_ground(unsigned char byte, KeyQueue& keys) {
  const std::optional<char32_t> character = characters_.add(byte);
  if (!character) return;
  if (const auto game_key = character_key(*character, setup_.erase)) keys.push(*game_key);
}

void InputParser::take_after_escape(unsigned char byte, double now, KeyQueue& keys) {
  // '[' and 'P' are tried before the check for a handed-on Esc, since either may still begin an
  // answer.
  if (byte == '[') {
    hold(byte, now);
    state_ = State::csi_parameter;
    return;
  }
  if (byte == 'P') {
    hold(byte, now);
    state_ = State::dcs_parameter;
    return;
  }
  if (escape_handed_) {
    // Only an answer could have followed the Esc key: this is typed.
    to_ground();
    take(byte, now, keys);
    return;
  }
  if (byte == 'O') {
    hold(byte, now);
    state_ = State::ss3;
    return;
  }
  const std::string two{static_cast<char>(escape), static_cast<char>(byte)};
  if (two == setup_.keys.left || two == setup_.keys.enter) {
    keys.push(two == setup_.keys.left ? key::left : key::enter);
    to_ground();
    return;
  }
  // Esc with what is no sequence, as Alt and a key send it: the Esc key, then the key.
  keys.push(key::escape);
  // Back in ground first, so that a second Esc begins a sequence of its own: Esc Esc [ D is the
  // Esc key, then Left.
  to_ground();
  take(byte, now, keys);
}

void InputParser::take_in_csi(unsigned char byte, double now, KeyQueue& keys) {
  // A key's sequence comes whole within the escape delay; after it, only an answer goes on.
  const bool waited = escape_handed_ || now - last_byte_ >= setup_.escape_delay;
  // Must be judged before hold() moves last_byte_. Only '?' directly after Esc [ marks an answer,
  // so any other late byte shows that these were typed.
  if (held_.size() == 2 && byte != '?' && waited) {
    broken(byte, now, keys);
    return;
  }
  // A parameter byte after an intermediate one fits no branch but the last, and breaks the
  // sequence.
  if (parameter_byte(byte) && state_ == State::csi_parameter) {
    hold(byte, now);
  } else if (intermediate_byte(byte)) {
    hold(byte, now);
    state_ = State::csi_intermediate;
  } else if (final_byte(byte)) {
    hold(byte, now);
    finish_csi(keys);
  } else {
    broken(byte, now, keys);
  }
}

void InputParser::take_in_dcs(unsigned char byte, double now, KeyQueue& keys) {
  switch (state_) {
    case State::dcs_parameter:
    case State::dcs_intermediate:
      if (parameter_byte(byte) && state_ == State::dcs_parameter) {
        hold(byte, now);
      } else if (intermediate_byte(byte)) {
        hold(byte, now);
        state_ = State::dcs_intermediate;
      } else if (final_byte(byte)) {
        hold(byte, now);
        // In Esc P 1 $ r 0 m, the 'r' is this final byte, and the string proper starts at '0'.
        state_ = State::dcs_string;
      } else {
        broken(byte, now, keys);
      }
      return;
    case State::dcs_string:
      hold(byte, now);
      if (byte == escape) state_ = State::dcs_escape;
      return;
    default:  // dcs_escape
      if (byte == '\\') {
        hold(byte, now);
        finish_dcs(keys);
        return;
      }
      // The string ends unfinished, and its Esc begins whatever comes next.
      held_.pop_back();
      // The Esc was taken off what is held, or it would be handed on as a key and also begin the
      // next sequence. This call clears the Esc flags too, so the new Esc counts as not yet handed
      // on.
      abandon(now, keys);
      begin(State::escape, escape, now);
      take_after_escape(byte, now, keys);
      return;
  }
}

void InputParser::begin(State state, unsigned char byte, double now) {
  held_.clear();
  overlong_ = false;
  state_ = state;
  hold(byte, now);
}

void InputParser::hold(unsigned char byte, double now) {
  if (held_.size() < longest_sequence) {
    held_ += static_cast<char>(byte);
  } else {
    overlong_ = true;
  }
  // Moves even for a byte that is not stored, so a long sequence still arriving does not time out
  // on the escape delay.
  last_byte_ = now;
}

void InputParser::broken(unsigned char byte, double now, KeyQueue& keys) {
  abandon(now, keys);
  // Goes one level deep: the state is ground by now, where no byte can break anything.
  take(byte, now, keys);
}

void InputParser::abandon(double now, KeyQueue& keys) {
  // Asked before to_ground(), which clears the state and bytes it depends on.
  if (!(begun_answer() && in_answer_time(now))) hand_on(keys);  // an answer garbled is dropped
  to_ground();
}

void InputParser::hand_on(KeyQueue& keys) {
  const std::string held = std::move(held_);
  // Both are taken before to_ground() clears them. An Esc already given to the game is skipped, or
  // it would be typed twice.
  const bool skip_escape = escape_handed_;
  to_ground();
  for (std::size_t i = skip_escape ? 1 : 0; i < held.size(); ++i) {
    const auto byte = static_cast<unsigned char>(held[i]);
    if (byte == escape) {
      characters_ = {};
      keys.push(key::escape);
    } else {
      take_in_ground(byte, keys);
    }
  }
}

void InputParser::finish_csi(KeyQueue& keys) {
  const std::string_view sequence = held_;
  if (begun_answer()) {
    // Device attributes (DA1) are the only answer of this form asked for; others go.
    if (!overlong_ && sequence.back() == 'c' && answers_.awaited()) {
      // Cuts off Esc [ ? in front and the 'c' behind: "62;22" from Esc [ ? 62;22c.
      answers_.heard_device_attributes(sequence.substr(3, sequence.size() - 4));
      answered(keys);
    }
  } else if (!overlong_) {
    if (const auto game_key = sequence_key(sequence)) keys.push(*game_key);
  }
  // Comes last, as `sequence` is a view into held_ and answered() reads the Esc flags.
  to_ground();
}

void InputParser::finish_ss3(KeyQueue& keys) {
  if (const auto game_key = sequence_key(held_)) keys.push(*game_key);
  to_ground();
}

void InputParser::finish_dcs(KeyQueue& keys) {
  if (!overlong_ && answers_.awaited()) {
    // Leaves out Esc P and the closing Esc backslash, two bytes at each end: 1$r0m is passed on
    // from a sequence of nine bytes.
    answers_.heard_control_string(std::string_view(held_).substr(2, held_.size() - 4));
    answered(keys);
  }
  to_ground();
}

// Left and keypad Enter as the description has them, and in the forms of the cursor keys'
// two modes; the game has no use for the other keys.
std::optional<Key> InputParser::sequence_key(std::string_view sequence) const {
  // The whole sequence must match, so Ctrl+Left, Esc [1;5D, is not Left. A description left empty
  // matches nothing.
  if (sequence == setup_.keys.left || sequence == "\x1b[D" || sequence == "\x1bOD")
    return key::left;
  if (sequence == setup_.keys.enter || sequence == "\x1bOM") return key::enter;
  return std::nullopt;
}

void InputParser::answered(KeyQueue& keys) {
  // No key is pushed between handing on the Esc and this call, so the Esc is the last one pushed.
  // Had the queue not kept it, dropping the last would take some other key.
  if (escape_handed_ && escape_kept_) keys.drop_last();
}

void InputParser::to_ground() {
  state_ = State::ground;
  held_.clear();
  escape_handed_ = false;
  escape_kept_ = false;
  overlong_ = false;
}

}  // namespace vorn::terminal
