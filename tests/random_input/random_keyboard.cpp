#include "random_keyboard.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "console/key.h"

namespace vorn::random_input {

namespace {

using namespace std::string_view_literals;

constexpr std::size_t recent_kept = 400;  // keys shown when a game fails

// Letters one column wide, as a terminal hands them over.
constexpr std::array utf8_letters{"é"sv, "ß"sv, "Ж"sv, "λ"sv, "ñ"sv, "ø"sv, "Ω"sv, "ю"sv,
                                  "ş"sv, "ğ"sv, "€"sv, "¿"sv, "½"sv, "Å"sv, "þ"sv, "\u00a0"sv};

// Control characters, the end-of-file mark among them, and C1 controls.
constexpr std::array control_keys{"\x01"sv, "\x03"sv, "\t"sv,   "\n"sv,     "\x0b"sv,
                                  "\x0c"sv, "\x1a"sv, "\x1f"sv, "\x7f"sv,   "\xc2\x80"sv,
                                  "\xc2\x9f"sv, "\0"sv};

// Two-byte special keys besides Left: Right, Up, Down, Home, End, Delete, Insert,
// Page Up, Page Down, F1, F10.
constexpr std::array special_keys{"\0M"sv, "\0H"sv, "\0P"sv, "\0G"sv, "\0O"sv, "\0S"sv,
                                  "\0R"sv, "\0I"sv, "\0Q"sv, "\0;"sv, "\0D"sv};

// Keys no terminal should send: broken UTF-8 and two characters as one key.
constexpr std::array broken_keys{"\xff"sv, "\xc3"sv, "\xe2\x82"sv, "ab"sv, "\xed\xa0\x80"sv};

// Replies a number question has to refuse or round: out of range, halves, negative,
// &H, &O and &B forms, exponents, and numbers with something after them.
constexpr std::array odd_numbers{
    "0"sv,      "9"sv,      "10"sv,         "99"sv,      "-1"sv,     "-3"sv,       "-2.5"sv,
    "2.5"sv,    "0.5"sv,    ".5"sv,         "1.5"sv,     "3.5"sv,    "6.5"sv,      "7.5"sv,
    "8.5"sv,    "5.49"sv,   "0.99"sv,       "1e0"sv,     "2E0"sv,    "8e-0"sv,     "1e9"sv,
    "1e39"sv,   "-0"sv,     "+3"sv,         "&H3"sv,     "&h6"sv,    "&H8"sv,      "&H0"sv,
    "&HFF"sv,   "&HFFFFFFFF"sv, "&HFFFFFFFFFFFFFFFFFF"sv, "&O7"sv,   "&o10"sv,     "&B101"sv,
    "&b11"sv,   "&H"sv,     "&"sv,          "3abc"sv,    "3,4"sv,    "\"4\""sv,    "\" 5\""sv,
    "4 5"sv,    " 6"sv,     "1d2"sv,        "1.5e0"sv,   "0x3"sv,    "NaN"sv,      "inf"sv,
    "-inf"sv,   "99999999999999999999"sv,   "1e-400"sv,  "2.5000001"sv, "&H-3"sv,  "1..5"sv};

// Answers to the replay question: the first item is y or Y in the first list and
// anything else in the second ("Y " keeps its trailing blank, so it is no yes).
constexpr std::array yes_answers{"y"sv, "Y"sv, " y"sv, "y,no"sv, "\"y\""sv, "Y,"sv, "  Y"sv};
constexpr std::array no_answers{"n"sv,  "N"sv,  ""sv,   "no"sv,     "yes"sv, "Y "sv,
                                "y "sv, "nY"sv, "x"sv,  "\"\""sv, "Yy"sv,  "\" y\""sv};

std::string escaped(std::string_view key) {
  if (key == text_of(key::enter)) return "<Enter>";
  if (key == text_of(key::escape)) return "<Esc>";
  if (key == text_of(key::backspace)) return "<BS>";
  if (key == text_of(key::left)) return "<Left>";
  std::string out;
  for (unsigned char c : key) {
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", c);
      out += code;
    }
  }
  return out;
}

// Read from the cells, since the game asks thousands of questions in a run.
bool prompt_starts_with(const Console& console, std::string_view start) {
  if (console.column() <= static_cast<int>(start.size())) return false;
  for (std::size_t k = 0; k < start.size(); ++k)
    if (console.screen().at(console.row(), static_cast<int>(k) + 1).ch !=
        static_cast<char32_t>(start[k]))
      return false;
  return true;
}

}  // namespace

RandomKeyboard::RandomKeyboard(testing::VirtualClock& clock, std::uint64_t seed,
                               KeyboardLimits limits)
    : clock_(clock), engine_(seed), limits_(limits) {}

int RandomKeyboard::pick(std::size_t n) {
  return static_cast<int>(engine_() % n);
}

bool RandomKeyboard::chance(double p) {
  return std::uniform_real_distribution<double>(0, 1)(engine_) < p;
}

void RandomKeyboard::give_up(std::string reason) {
  give_up_reason_ = std::move(reason);
  throw InputClosed();
}

void RandomKeyboard::queue_text(std::string_view text) {
  for (char c : text) queue_.emplace_back(1, c);
}

std::optional<Key> RandomKeyboard::next_key() {
  if (queue_.empty()) return std::nullopt;
  if (keys_this_game_ >= limits_.key_cap)
    give_up("a game took " + std::to_string(limits_.key_cap) + " keys without ending");
  std::string key = std::move(queue_.front());
  queue_.pop_front();
  ++taken_;
  ++keys_this_game_;
  if (keys_this_game_ > most_keys_) most_keys_ = keys_this_game_;
  const Key handed = key_of_text(key);
  recent_.push_back(std::move(key));
  if (recent_.size() > recent_kept) recent_.pop_front();
  return handed;
}

void RandomKeyboard::wait_for_key(double seconds) {
  if (!queue_.empty()) return;
  if (seconds == forever) {
    type_burst();
  } else {
    clock_.advance(seconds);
  }
}

void RandomKeyboard::sleep(double seconds) {
  if (++sleeps_this_game_ > limits_.sleep_cap)
    give_up("a game made " + std::to_string(limits_.sleep_cap) + " pauses without ending");
  clock_.advance(seconds);
  // Now and then the player types ahead during a pause; the keys wait for the next read.
  if (chance(0.03)) type_burst();
}

void RandomKeyboard::prompt_shown(const Console& console) {
  credits_prompt_ = prompt_starts_with(console, "Press ENTER to finish");
  if (!prompt_starts_with(console, "MERLIN: Another go")) return;
  // A game has ended: the next one starts its own count.
  keys_this_game_ = 0;
  sleeps_this_game_ = 0;
  if (++replay_questions_ > limits_.yes_cap + 1)
    give_up("the replay question was asked again after a no");
  // Whatever was typed ahead is dropped, so that the answer here is the one chosen.
  queue_.clear();
  const bool yes = yes_given_ < limits_.yes_cap && chance(0.3);
  if (yes) ++yes_given_;
  type_replay_answer(yes);
}

void RandomKeyboard::type_replay_answer(bool yes) {
  // Noise wiped out by Esc first, sometimes.
  if (chance(0.3)) {
    type_noise(1 + pick(6));
    queue(key::escape);
  }
  queue_text(yes ? yes_answers[pick(yes_answers.size())] : no_answers[pick(no_answers.size())]);
  queue(key::enter);
}

void RandomKeyboard::type_burst() {
  const int roll = pick(100);
  if (roll < 30) {
    type_number_line();
  } else if (roll < 52) {
    queue(key::space);
  } else if (roll < 60) {
    queue(key::enter);
  } else if (roll < 72) {
    type_odd_number();
    queue(key::enter);
  } else if (roll < 84) {
    type_noise(1 + pick(12));
    queue(key::enter);
  } else if (roll < 88) {
    type_noise(1 + pick(5));  // left on the line for the next burst
  } else if (roll < 90) {
    type_long_line();
    queue(key::enter);
  } else if (roll < 93) {
    // Answers typed ahead of their questions.
    for (int k = 2 + pick(3); k > 0; --k) type_number_line();
    if (chance(0.5)) queue(key::space);
  } else if (roll < 97) {
    type_quoted_line();
    queue(key::enter);
  } else {
    queue_text(std::array{"y"sv, "Y"sv, "n"sv, "N"sv}[pick(4)]);
    queue(key::enter);
  }
}

void RandomKeyboard::type_number_line() {
  if (chance(0.1)) queue(key::space);
  queue_text(std::to_string(1 + pick(8)));
  queue(key::enter);
}

void RandomKeyboard::type_odd_number() {
  switch (pick(4)) {
    case 0: queue_text(std::to_string(pick(201) - 100)); break;
    case 1: {
      const int halves = pick(41) - 10;  // -5 .. 15 in steps of 0.5
      if (halves < 0) queue("-");
      queue_text(std::to_string(std::abs(halves) / 2));
      if (std::abs(halves) % 2 != 0) queue_text(".5");
      break;
    }
    default: queue_text(odd_numbers[pick(odd_numbers.size())]); break;
  }
}

void RandomKeyboard::type_noise(int tokens) {
  for (; tokens > 0; --tokens) type_noise_token();
}

void RandomKeyboard::type_noise_token() {
  const int roll = pick(100);
  if (roll < 30) {
    queue(std::string(1, static_cast<char>(0x20 + pick(0x5f))));  // printable ASCII
  } else if (roll < 38) {
    queue(utf8_letters[pick(utf8_letters.size())]);
  } else if (roll < 43) {
    queue(control_keys[pick(control_keys.size())]);
  } else if (roll < 46) {
    queue(key::escape);
  } else if (roll < 52) {
    queue(key::backspace);
  } else if (roll < 55) {
    queue(key::left);
  } else if (roll < 59) {
    queue(special_keys[pick(special_keys.size())]);
  } else if (roll < 61) {
    queue(broken_keys[pick(broken_keys.size())]);
  } else if (roll < 71) {
    queue_text(std::to_string(pick(10)));
  } else if (roll < 74) {
    queue("\"");
  } else if (roll < 77) {
    queue(",");
  } else if (roll < 82) {
    queue(key::space);
  } else {
    type_odd_number();
  }
}

void RandomKeyboard::type_quoted_line() {
  // Quotes keep blanks and commas in a text reply: "  a, b" is the name   a, b.
  if (chance(0.3)) queue(key::space);
  queue("\"");
  for (int k = pick(4); k > 0; --k) queue(key::space);
  for (int k = pick(8); k > 0; --k) {
    if (chance(0.25)) {
      queue(",");
    } else {
      type_noise_token();
    }
  }
  if (chance(0.3)) {
    for (int k = pick(4); k > 0; --k) queue(key::space);
  }
  if (chance(0.6)) {
    queue("\"");
    if (chance(0.3)) type_noise(1 + pick(4));
  }
}

void RandomKeyboard::type_long_line() {
  // Past the 255 characters a line may hold, now and then.
  for (int length = 150 + pick(550); length > 0; --length) {
    if (chance(0.9)) {
      queue(std::string(1, static_cast<char>(0x20 + pick(0x5f))));
    } else {
      type_noise_token();
    }
  }
}

std::string RandomKeyboard::recent_keys() const {
  std::string out;
  for (const std::string& key : recent_) {
    out += escaped(key);
    if (key_of_text(key) == key::enter) out += '\n';
  }
  return out;
}

}  // namespace vorn::random_input
