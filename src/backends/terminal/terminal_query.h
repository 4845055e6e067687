#pragma once
// Asking the terminal what it can do beyond its description, and what its answers say.
//
// Two rounds, each closed by the device attributes question (DA1), which nearly every
// terminal answers, and answers in turn: its answer says that whatever else the round
// brings has come. The first asks nothing else; only a terminal of DEC's VT220 class or
// later, which passes over device control strings it does not know, is asked the second:
// XTGETTCAP for its RGB and colors, and its SGR state read back (DECRQSS) after a colour
// by value and one of 256, which it keeps only when it can show them.
#include <string>
#include <string_view>

namespace vorn::terminal {

inline constexpr std::string_view first_round = "\x1b[c";
std::string second_round();

// The least device class whose terminals pass over device control strings unknown to them.
inline constexpr int reads_control_strings = 62;

// What the terminal's answers say; the input parser finds them among the keys.
class TerminalAnswers {
 public:
  // A round has been sent: one more answer to the device attributes is to come.
  void asked_round() { ++rounds_; }
  // Answers are still to come.
  bool awaited() const { return rounds_ > 0; }
  int rounds_awaited() const { return rounds_; }

  // The device attributes answer, its parameters after the '?': a round is answered.
  void heard_device_attributes(std::string_view parameters);
  // A control string the terminal sent, between its introducer and its terminator.
  void heard_control_string(std::string_view body);

  // The first number of the device attributes answer: the terminal's class (1 or 6 for
  // the VT100 class, 62 and up for VT220 and later); 0 while unanswered.
  int device_class() const { return device_class_; }
  // The colours the terminal says it shows: 0 unknown, 256, or 1 << 24 for any by value.
  int colours() const { return colours_; }

 private:
  int rounds_ = 0;
  int device_class_ = 0;
  int colours_ = 0;
};

}  // namespace vorn::terminal
