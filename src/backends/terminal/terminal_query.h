#pragma once
// Asking the terminal what it can do beyond its description, and knowing its answers in
// what comes from the keyboard, early or late, so that they are never taken for keys.
//
// Two rounds, each closed by the device attributes question (DA1), which nearly every
// terminal answers, and answers in turn: its answer says that whatever else the round
// brings has come. The first asks nothing else; only a terminal of DEC's VT220 class or
// later, which passes over device control strings it does not know, is asked the second:
// XTGETTCAP for its RGB and colors, and its SGR state read back (DECRQSS) after a colour
// by value and one of 256, which it keeps only when it can show them.
#include <string>
#include <string_view>
#include <vector>

namespace vorn::terminal {

inline constexpr std::string_view first_round = "\x1b[c";
std::string second_round();

// The least device class whose terminals pass over device control strings unknown to them.
inline constexpr int reads_control_strings = 62;

class TerminalAnswers {
 public:
  // A round has been sent: one more answer to the device attributes is to come.
  void asked_round() { ++rounds_; }
  // Answers are still to come: what looks like one is looked at until it is known.
  bool awaited() const { return rounds_ > 0; }
  int rounds_awaited() const { return rounds_; }

  // One code from the keyboard: a byte, or a key code of curses (above 255), which no
  // answer holds. The codes that turn out to be keys are added to `keys`.
  void take(int code, std::vector<int>& keys);
  // Nothing more is waiting to be read: an Esc held back was the Esc key. While answers
  // are waited for, one begun is held until the rest of it comes in a later read.
  void end_of_input(std::vector<int>& keys);
  // Answers are no longer waited for: what is held of one goes to `keys` as it came, and
  // nothing is held from one read to the next. An answer that comes whole in one read is
  // still known, taken and dropped, until the last one asked for.
  void stop_waiting(std::vector<int>& keys);
  bool waiting() const { return waiting_; }
  // Part of what may be an answer is held back, from one read to the next.
  bool holding() const { return state_ != State::ground; }

  // The first number of the device attributes answer: the terminal's class (1 or 6 for
  // the VT100 class, 62 and up for VT220 and later); 0 while unanswered.
  int device_class() const { return device_class_; }
  // The colours the terminal says it shows: 0 unknown, 256, or 1 << 24 for any by value.
  int colours() const { return colours_; }

 private:
  enum class State { ground, escape, bracket, query, control_string, string_escape };

  void finish_query(int final);
  void finish_control_string();
  // What looked like an answer is not one: dropped while answers are waited for (a
  // terminal's, broken), otherwise handed on as the keys it was. `code` is looked at afresh.
  void not_an_answer(int code, std::vector<int>& keys);
  void give_back(std::vector<int>& keys);
  void hold(int code);

  State state_ = State::ground;
  std::string held_;  // the bytes of the answer so far, its introducer first
  std::string body_;  // the same without its introducer
  int rounds_ = 0;
  bool waiting_ = true;
  int device_class_ = 0;
  int colours_ = 0;
};

}  // namespace vorn::terminal
