#pragma once
// The bytes the terminal sends, read as ECMA-48 has them: characters, and control
// sequences (CSI), single shifts (SS3) and device control strings (DCS), each begun by an
// Esc. The sequences of keys become the game's keys; the terminal's answers to what it was
// asked go to TerminalAnswers and are never typed. Time is a number of seconds, given with
// every call, so that what a pause between two bytes means is the same in a test as in a
// game: an Esc with nothing after it for the escape delay is the Esc key; an answer begun
// while answers are awaited is held for the rest until their time is over.
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "backends/posix/typed_characters.h"
#include "backends/terminal/key_queue.h"
#include "backends/terminal/terminal_query.h"

namespace vorn::terminal {

// Where a key of the description comes in several bytes (kcub1, kent); the usual forms of
// Left and keypad Enter are known without it.
struct DescribedKeys {
  std::string left;
  std::string enter;
};

struct InputSetup {
  DescribedKeys keys;
  char32_t erase = 0;  // the terminal's own erase character, 0 for none
  double escape_delay = 0.05;  // long enough that a key's sequence arrives whole
};

// The steady clock in seconds, as the terminal gives the parser its times.
double steady_seconds();

class InputParser {
 public:
  explicit InputParser(InputSetup setup = {});

  // A round of questions has been sent: its answers are waited for until `until`.
  void asked_round(double until);
  const TerminalAnswers& answers() const { return answers_; }

  // Bytes read at `now`; the keys they complete go to `keys`.
  void read(std::string_view bytes, double now, KeyQueue& keys);
  // What is held and has waited long enough by `now` becomes keys.
  void time_passes(double now, KeyQueue& keys);
  // When what is held next turns into keys with nothing more read; infinity for never.
  double deadline() const;
  // Part of a sequence is held, for the rest of it or for its time.
  bool holding() const { return state_ != State::ground; }

 private:
  enum class State {
    ground,
    escape,            // Esc
    csi_parameter,     // Esc [ and parameter bytes
    csi_intermediate,  // then intermediate bytes, up to the final byte
    ss3,               // Esc O, up to the final byte
    dcs_parameter,     // Esc P and parameter bytes
    dcs_intermediate,  // then intermediate bytes, up to the final byte
    dcs_string,        // the string, up to its terminator Esc backslash
    dcs_escape,        // an Esc in the string
  };

  void take(unsigned char byte, double now, KeyQueue& keys);
  void take_in_ground(unsigned char byte, KeyQueue& keys);
  void take_after_escape(unsigned char byte, double now, KeyQueue& keys);
  void take_in_csi(unsigned char byte, double now, KeyQueue& keys);
  void take_in_dcs(unsigned char byte, double now, KeyQueue& keys);
  void begin(State state, unsigned char byte, double now);
  void hold(unsigned char byte, double now);
  // The sequence is broken by `byte`: a garbled answer is dropped, anything else handed
  // on as the keys it was; `byte` is then looked at afresh.
  void broken(unsigned char byte, double now, KeyQueue& keys);
  // The sequence ends unfinished: dropped or handed on, as for `broken`.
  void abandon(double now, KeyQueue& keys);
  void hand_on(KeyQueue& keys);
  void finish_csi(KeyQueue& keys);
  void finish_ss3(KeyQueue& keys);
  void finish_dcs(KeyQueue& keys);
  std::optional<Key> sequence_key(std::string_view sequence) const;
  // An answer has come whole: the Esc that began it, handed on as the Esc key for want of
  // the rest, is taken back where the game has not taken it yet.
  void answered(KeyQueue& keys);
  void to_ground();

  bool in_answer_time(double now) const { return answers_.awaited() && now < answers_until_; }
  // What is held may yet become an answer: Esc, Esc [, Esc [ ? and a control string.
  bool may_answer() const;
  // What is held has begun as only an answer would.
  bool begun_answer() const;

  InputSetup setup_;
  TerminalAnswers answers_;
  double answers_until_ = -std::numeric_limits<double>::infinity();
  State state_ = State::ground;
  std::string held_;  // the sequence so far, from its Esc
  double last_byte_ = 0;  // when the last byte of it came
  // The Esc has been handed on as the Esc key while the rest may still be an answer.
  bool escape_handed_ = false;
  bool escape_kept_ = false;  // the queue kept it
  bool overlong_ = false;     // longer than anything it could be: not all of it is held
  posix::TypedCharacters characters_;
};

}  // namespace vorn::terminal
