/*
 * Turns a game's entries into lines of text and back. The constructor parses a whole kept record
 * before any of it is used, so a garbled line throws up front; next_kind then looks at the next
 * entry and take consumes it, strictly in order. New entries go a separate way: add appends their
 * lines to a buffer, which take_added hands over and empties, so that no text is handed over
 * twice.
 */
#include "backends/kept/seam_record.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace vorn::kept {

namespace {

// The record's first line: a build that writes records otherwise cannot read this one.
constexpr std::string_view header = "drvorn seams 1\n";
constexpr std::array<Entry, 9> kinds{Entry::key,  Entry::no_key, Entry::clock,
                                     Entry::date, Entry::wait,   Entry::turn,
                                     Entry::saving, Entry::saved, Entry::picture};

// One entry a line, its value in printable ASCII: every other byte as %XX.
bool plain(unsigned char byte) { return byte >= 0x20 && byte < 0x7f && byte != '%'; }

// Writing a newline as %0A and a percent sign as %25 lets the constructor split at raw newlines
// and unescaped take every % as the start of an escape.
void append_escaped(std::string& text, std::string_view value) {
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (plain(byte)) {
      text += c;
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      text += escaped;
    }
  }
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string unescaped(std::string_view text) {
  std::string value;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      value += text[i];
      continue;
    }
    // Both digits must be there: for "%4", i + 2 is 2, not below the size 2, so high is -1 and
    // text[i + 2] is never read.
    const int high = i + 2 < text.size() ? hex_digit(text[i + 1]) : -1;
    const int low = high >= 0 ? hex_digit(text[i + 2]) : -1;
    if (low < 0) throw CannotFollow("the kept game is garbled");
    value += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return value;
}

}  // namespace

SeamRecord::SeamRecord(std::string_view kept) {
  if (kept.empty()) {
    // The header leaves with the first entries added; a record played back already begins with it.
    added_ = header;
    return;
  }
  if (!kept.starts_with(header)) throw CannotFollow("the game was kept by another kind of build");
  kept.remove_prefix(header.size());
  while (!kept.empty()) {
    const std::size_t end = kept.find('\n');
    if (end == std::string_view::npos) throw CannotFollow("the kept game is cut short");
    const std::string_view line = kept.substr(0, end);
    kept.remove_prefix(end + 1);
    const auto kind = line.empty() ? kinds.end()
                                   : std::find(kinds.begin(), kinds.end(), Entry{line[0]});
    if (kind == kinds.end()) throw CannotFollow("the kept game is garbled");
    played_.emplace_back(*kind, unescaped(line.substr(1)));
  }
}

std::optional<Entry> SeamRecord::next_kind() const {
  if (!playing_back()) return std::nullopt;
  return played_[next_].first;
}

std::string SeamRecord::take(Entry kind) {
  // Once playback is over next_kind is nullopt, which equals no kind, so this throws before
  // played_ is indexed.
  if (next_kind() != kind) {
    throw CannotFollow("this version of the game plays the kept game otherwise");
  }
  return std::move(played_[next_++].second);
}

void SeamRecord::add(Entry kind, std::string_view value) {
  added_ += static_cast<char>(kind);
  append_escaped(added_, value);
  added_ += '\n';
}

std::string SeamRecord::take_added() { return std::exchange(added_, {}); }

}  // namespace vorn::kept
