/*
 * Turns the text of a recorded game's script into a GameScript and back. parse_script gives header
 * lines to read_header_line until a line "keys", after which each line is one answer for
 * parse_keys, with the prompt it was typed at after a tab. write_script puts out the same layout
 * through write_keys, which must leave out exactly the Enter that parse_keys adds. Text or keys
 * that the format cannot hold end in a std::runtime_error.
 */
#include "replay/game_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "console/key.h"
#include "console/utf8.h"

namespace vorn::replay {

namespace {

// One table serves both directions: parse_keys searches it by name, write_keys by key.
struct NamedKey {
  std::string_view name;
  Key key;
};

// The keys a script writes by name; "lt" is the "<" that would start an escape. Any key the
// game has no use for is written as the Tab key, which is one.
constexpr std::array<NamedKey, 10> named_keys{{
    {"enter", key::enter},
    {"space", key::space},
    {"esc", key::escape},
    {"backspace", key::backspace},
    {"left", key::left},
    {"right", key::right},
    {"up", key::up},
    {"down", key::down},
    {"tab", key::other},
    {"lt", Key(U'<')},
}};

[[noreturn]] void fault(std::size_t line, const std::string& what) {
  throw std::runtime_error("script line " + std::to_string(line) + ": " + what);
}

// The whole text must be used up, so "12x" and an empty text are faults, as is "1e999", which is
// out of range.
double number_from(std::string_view text, std::size_t line) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    fault(line, "not a number: " + std::string(text));
  return value;
}

// Without a precision, to_chars writes the shortest text that reads back as the same double, so a
// clock such as 30013.25 survives a round trip exactly. It adds no terminating zero, hence the end
// pointer.
std::string number_text(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// The words are views into `text`, which must outlive them. Runs of blanks yield no empty words.
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

Date date_from(std::string_view text, std::size_t line) {
  Date date;
  if (std::sscanf(std::string(text).c_str(), "%d-%d-%d", &date.year, &date.month, &date.day) != 3)
    fault(line, "a date is written 2026-12-22");
  return date;
}

// Only the first blank splits the line, so an ending or a file name keeps its own blanks. Repeated
// "expect" lines add up in order, while a repeated "clock" replaces the earlier one.
void read_header_line(GameScript& script, std::string_view text, std::size_t line) {
  const std::size_t blank = text.find(' ');
  const std::string_view word = text.substr(0, blank);
  const std::string_view rest = blank == std::string_view::npos ? "" : text.substr(blank + 1);
  if (word == "clock") {
    script.clock = number_from(rest, line);
  } else if (word == "date") {
    script.date = date_from(rest, line);
  } else if (word == "high-scores") {
    script.high_scores = std::string(rest);
  } else if (word == "expect") {
    script.expected.emplace_back(rest);
  } else if (word == "draws") {
    const auto words = words_of(rest);
    if (words.empty() || words.back() != "seeded" ||
        (words.size() > 1 && words[words.size() - 2] != "then"))
      fault(line, "draws are written 'draws seeded' or 'draws 0.5 0.25 then seeded'");
    // The last two words are "then seeded": of the four in "0.5 0.25 then seeded", indexes 0 and 1
    // are read. Adding 2 to i, rather than taking 2 from the size, keeps a lone "seeded" from
    // wrapping below zero.
    for (std::size_t i = 0; i + 2 < words.size(); ++i)
      script.draws.push_back(number_from(words[i], line));
  } else {
    fault(line, "unknown header word: " + std::string(word));
  }
}

}  // namespace

// Typed text implies an Enter, named keys alone do not: "12" gives 1, 2, Enter; "<up>" gives just
// that key; an empty line is a bare Enter.
std::vector<Key> parse_keys(std::string_view line) {
  std::vector<Key> keys;
  bool literal = false;
  for (std::size_t at = 0; at < line.size();) {
    if (line[at] == '<') {
      const std::size_t close = line.find('>', at);
      // With no closing bracket the name is left empty, which matches no table entry; the check
      // below throws before `close` is used.
      const std::string_view name =
          line.substr(at + 1, close == std::string_view::npos ? 0 : close - at - 1);
      const auto* named = std::find_if(named_keys.begin(), named_keys.end(),
                                       [&](const NamedKey& k) { return k.name == name; });
      if (close == std::string_view::npos || named == named_keys.end())
        throw std::runtime_error("unknown key escape in: " + std::string(line));
      keys.push_back(named->key);
      at = close + 1;
      continue;
    }
    // Decoding the whole run up to the next escape keeps the bytes of a UTF-8 letter together.
    const std::size_t end = std::min(line.find('<', at), line.size());
    for (char32_t ch : decode_utf8(line.substr(at, end - at))) keys.emplace_back(ch);
    literal = true;
    at = end;
  }
  if (literal || line.empty()) keys.push_back(key::enter);
  return keys;
}

std::string write_keys(const std::vector<Key>& keys) {
  // A final Enter is held back here: y, Enter becomes "y", and Enter alone becomes an empty line.
  const bool typed_line = !keys.empty() && keys.back() == key::enter;
  const std::size_t count = typed_line ? keys.size() - 1 : keys.size();
  std::string line;
  bool literal = false;
  for (std::size_t i = 0; i < count; ++i) {
    const Key k = keys[i];
    // A blank is written by name where it could not be seen: alone, or at the end.
    const bool hidden_blank = k == key::space && (!typed_line || i + 1 == count);
    const auto* named = std::find_if(named_keys.begin(), named_keys.end(),
                                     [&](const NamedKey& n) { return n.key == k; });
    // Names win over characters, so "<" is written "<lt>" and cannot be read as an escape. A blank
    // inside a typed line falls through and stays a plain blank.
    if (named != named_keys.end() && (k != key::space || hidden_blank)) {
      line += "<" + std::string(named->name) + ">";
    } else if (k.name() == Key::Name::character) {
      append_utf8(line, k.character());
      literal = true;
    } else {
      throw std::runtime_error("a key the script format cannot write");
    }
  }
  // With names only, parse_keys adds no Enter, so it is spelled out, as in "<up><enter>".
  if (typed_line && count > 0 && !literal) return line + "<enter>";
  // Such keys have no written form, since reading the text back would add an Enter.
  if (!typed_line && literal) throw std::runtime_error("typed text without Enter");
  return line;
}

GameScript parse_script(std::string_view text) {
  GameScript script;
  bool in_keys = false;
  std::size_t number = 0;
  // A newline at the very end starts no further line, so it does not add an empty answer.
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (in_keys) {
      // What the keys were typed at follows a tab, which no key of the game is.
      const std::size_t tab = line.find('\t');
      std::string_view prompt = tab == std::string_view::npos ? "" : line.substr(tab + 1);
      if (prompt.starts_with("# ")) prompt.remove_prefix(2);
      // Each line adds one answer and one prompt, empty if there is no tab, so both lists share
      // their indexes. An empty line counts here as Enter, whereas in the header it is skipped.
      script.answers.push_back(parse_keys(line.substr(0, tab)));
      script.prompts.emplace_back(prompt);
    } else if (line.starts_with("#")) {
      script.notes.emplace_back(line.substr(line.starts_with("# ") ? 2 : 1));
    } else if (line == "keys") {
      in_keys = true;
    } else if (!line.empty()) {
      read_header_line(script, line, number);
    }
  }
  if (!in_keys) fault(number, "no keys section");
  return script;
}

std::string write_script(const GameScript& script) {
  std::string out;
  // An empty note is a bare "#", leaving no blank at the line's end.
  for (const std::string& note : script.notes) out += note.empty() ? "#\n" : "# " + note + "\n";
  out += "clock " + number_text(script.clock) + "\n";
  char date[32];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", script.date.year, script.date.month,
                script.date.day);
  out += "date " + std::string(date) + "\n";
  out += "draws";
  for (double draw : script.draws) out += " " + number_text(draw);
  out += script.draws.empty() ? " seeded\n" : " then seeded\n";
  if (!script.high_scores.empty()) out += "high-scores " + script.high_scores + "\n";
  for (const std::string& ending : script.expected) out += "expect " + ending + "\n";
  out += "keys\n";
  for (std::size_t i = 0; i < script.answers.size(); ++i) {
    out += write_keys(script.answers[i]);
    // There may be fewer prompts than answers; an answer without one gets no tab or margin note.
    if (i < script.prompts.size() && !script.prompts[i].empty())
      out += "\t# " + script.prompts[i];
    out += "\n";
  }
  return out;
}

}  // namespace vorn::replay
