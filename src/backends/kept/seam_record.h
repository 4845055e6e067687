#pragma once
// What the seams answered a game, in the order the game asked: the keys taken (and that
// none was waiting), the clock's readings, the high-score table as each turn read it, how
// each save ended, and a sum of each new picture shown. The game is the same given these,
// so a record played back brings it to where it was, and one kept while it is written
// outlives the page it was played in.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorn::kept {

// The record cannot be followed: the game asks for something else than it holds next, or
// shows another picture than it did (another build), or the record is not one this build
// writes.
struct CannotFollow : std::runtime_error {
  explicit CannotFollow(const std::string& what) : std::runtime_error(what) {}
};

enum class Entry : char {
  key = 'k',      // a key taken
  no_key = 'n',   // no key was waiting
  clock = 'c',    // a reading of the clock
  date = 'd',     // today's date
  wait = 'w',     // another game had the table's turn: this one waited a little
  turn = 't',     // the table's turn taken, and the table as it then read
  saving = 'p',   // a save of the table begins, by its name
  saved = 's',    // how that save ended
  picture = 'v',  // the sum of a picture shown that differs from the one before
};

class SeamRecord {
 public:
  // A record to play back, as text this class wrote, or none for a new game.
  explicit SeamRecord(std::string_view kept = {});

  bool playing_back() const { return next_ < played_.size(); }
  // The kind of the next entry to play back, or none once all are played.
  std::optional<Entry> next_kind() const;
  // The next entry's value; CannotFollow when it is of another kind or none is left.
  std::string take(Entry kind);

  void add(Entry kind, std::string_view value = {});
  // The text of what was added since last asked: what is to be kept next, after the rest.
  std::string take_added();

 private:
  std::vector<std::pair<Entry, std::string>> played_;
  std::size_t next_ = 0;
  std::string added_;
};

}  // namespace vorn::kept
