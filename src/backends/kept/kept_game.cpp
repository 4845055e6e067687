#include "backends/kept/kept_game.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace vorn::kept {

namespace {

// A reading as the bits of its double, so that it comes back the same to the last bit; no
// printf of floating point, which would weigh on the page's program.
std::string number_text(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);  // the page's library has no std::bit_cast
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
  return text;
}

// Whole numbers: a reading's bits in hex, or a date's parts in decimal.
std::uint64_t whole_number(std::string_view text, int base) {
  if (text.empty() || text.size() > 16) throw CannotFollow("the kept game is garbled");
  std::uint64_t value = 0;
  for (const char c : text) {
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : base;
    if (digit >= base) throw CannotFollow("the kept game is garbled");
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
  }
  return value;
}

double number_of(const std::string& text) {
  const std::uint64_t bits = whole_number(text, 16);
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Every cell, its marks, the border and the cursor.
std::string picture_sum(const Screen& screen, int cursor_row, int cursor_column) {
  Sum sum;
  for (int row = 1; row <= screen_rows; ++row) {
    for (int column = 1; column <= screen_columns; ++column) {
      const Cell& cell = screen.at(row, column);
      sum.add(cell.ch | static_cast<std::uint64_t>(palette_number(cell.colour)) << 32 |
              std::uint64_t(cell.part) << 40);
      for (const char32_t mark : screen.marks(cell)) sum.add(mark);
    }
  }
  sum.add(static_cast<std::uint64_t>(palette_number(screen.border())));
  sum.add(static_cast<std::uint64_t>(cursor_row) << 32 | static_cast<std::uint32_t>(cursor_column));
  return sum.text();
}

// C's files rather than streams, which would double the page's program.
using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

std::optional<std::string> file_bytes(const std::filesystem::path& file) {
  const File in(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!in) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0;) {
    bytes.append(buffer, got);
  }
  return bytes;
}

void put_file(const std::filesystem::path& file, const std::optional<std::string>& bytes) {
  std::error_code error;
  std::filesystem::remove(file, error);
  if (!bytes) return;
  const File out(std::fopen(file.c_str(), "wb"), &std::fclose);
  if (out) std::fwrite(bytes->data(), 1, bytes->size(), out.get());
}

// The turn's entry when the game waited no longer for another's save.
constexpr std::string_view gave_up = "x";

constexpr char outcome_letter(FileTurn::Kept kept) {
  switch (kept) {
    case FileTurn::Kept::lasting: return 'l';
    case FileTurn::Kept::overtaken: return 'o';
    case FileTurn::Kept::lost: return 'x';
  }
  return 'x';
}

FileTurn::Kept outcome_of(const std::string& letter) {
  for (const auto kept : {FileTurn::Kept::lasting, FileTurn::Kept::overtaken, FileTurn::Kept::lost}) {
    if (letter.size() == 1 && letter[0] == outcome_letter(kept)) return kept;
  }
  throw CannotFollow("the kept game is garbled");
}

}  // namespace

// A turn taken now: its save is named and kept in the record before it is made.
class KeptTurn final : public FileTurn {
 public:
  KeptTurn(KeptGame& game, std::unique_ptr<FileTurn> turn) : game_(game), turn_(std::move(turn)) {}
  bool held() const override { return turn_->held(); }
  Kept keep() override { return game_.save_live(*turn_); }

 private:
  KeptGame& game_;
  std::unique_ptr<FileTurn> turn_;
};

// A turn of the record: its save was made, or was begun, before the page went away.
class PlayedTurn final : public FileTurn {
 public:
  PlayedTurn(KeptGame& game, bool held) : game_(game), held_(held) {}
  bool held() const override { return held_; }
  Kept keep() override;

 private:
  KeptGame& game_;
  bool held_;
};

FileTurn::Kept PlayedTurn::keep() {
  // The page went before the save began: nothing was saved; the game reads the table again.
  if (!game_.playing_back()) return Kept::overtaken;
  const std::string name = game_.record_.take(Entry::saving);
  if (game_.playing_back()) return outcome_of(game_.record_.take(Entry::saved));
  // It went during the save, which the table itself tells.
  const bool saved = game_.names_ != nullptr && game_.names_->was_saved(name);
  const Kept kept = saved ? Kept::lasting : Kept::overtaken;
  game_.add(Entry::saved, std::string(1, outcome_letter(kept)));
  game_.keep_added();
  return kept;
}

KeptGame::KeptGame(Keyboard& keyboard, Clock& clock, Display& display, FileTurns& turns,
                   NamedSaves* names, std::string_view kept, Keep keep)
    : keyboard_(keyboard), clock_(clock), display_(display), turns_(turns), names_(names),
      keep_(std::move(keep)), record_(kept) {}

void KeptGame::add(Entry kind, std::string_view value) {
  // The clock's readings to the nanosecond make the sum of all so far a name no other
  // game's save has.
  everything_.add(static_cast<std::uint64_t>(kind));
  for (const char c : value) everything_.add(static_cast<unsigned char>(c));
  if (keeping_) record_.add(kind, value);
}

void KeptGame::keep_added() {
  if (!keeping_) return;
  const std::string added = record_.take_added();
  if (!added.empty() && !keep_(added)) keeping_ = false;
}

// A key is kept as its text, which the records of earlier builds hold too.
std::optional<Key> KeptGame::next_key() {
  if (playing_back()) {
    if (record_.next_kind() == Entry::no_key) {
      record_.take(Entry::no_key);
      return std::nullopt;
    }
    return key_of_text(record_.take(Entry::key));
  }
  const std::optional<Key> key = keyboard_.next_key();
  if (key) {
    add(Entry::key, text_of(*key));
  } else {
    add(Entry::no_key);
  }
  return key;
}

void KeptGame::wait_for_key(double seconds) {
  if (!playing_back()) keyboard_.wait_for_key(seconds);
}

void KeptGame::sleep(double seconds) {
  if (!playing_back()) keyboard_.sleep(seconds);
}

double KeptGame::seconds_since_midnight() {
  if (playing_back()) return number_of(record_.take(Entry::clock));
  const double seconds = clock_.seconds_since_midnight();
  add(Entry::clock, number_text(seconds));
  return seconds;
}

Date KeptGame::today() {
  if (playing_back()) {
    const std::string text = record_.take(Entry::date);
    const std::size_t first = text.find('-');
    const std::size_t second = text.find('-', first + 1);
    if (second == std::string::npos) throw CannotFollow("the kept game is garbled");
    const std::string_view all(text);
    const auto part = [](std::string_view digits) {
      return static_cast<int>(whole_number(digits.substr(0, 9), 10));
    };
    return {part(all.substr(0, first)), part(all.substr(first + 1, second - first - 1)),
            part(all.substr(second + 1))};
  }
  const Date date = clock_.today();
  add(Entry::date, std::to_string(date.year) + "-" + std::to_string(date.month) + "-" +
                       std::to_string(date.day));
  return date;
}

void KeptGame::place_cursor(int row, int column) {
  cursor_row_ = row;
  cursor_column_ = column;
  display_.place_cursor(row, column);
}

void KeptGame::hide_cursor() {
  cursor_row_ = 0;
  cursor_column_ = 0;
  display_.hide_cursor();
}

void KeptGame::show(const Frame& frame) {
  std::string sum = picture_sum(frame.screen, cursor_row_, cursor_column_);
  const bool changed = sum != last_picture_;
  if (playing_back()) {
    if (changed && record_.take(Entry::picture) != sum) {
      throw CannotFollow("this version of the game shows the kept game otherwise");
    }
  } else if (changed) {
    add(Entry::picture, sum);
  }
  last_picture_ = std::move(sum);
  if (playing_back()) return;  // nothing is drawn until the game has caught up
  keep_added();
  display_.show(frame);
}

std::unique_ptr<FileTurn> KeptGame::take(const std::filesystem::path& file, const TurnWait& wait) {
  // The waits read the clock and may show a notice, as they did; whether one gave up is
  // told by the turn that follows.
  while (record_.next_kind() == Entry::wait) {
    record_.take(Entry::wait);
    wait();
  }
  if (!playing_back()) return take_live(file, wait);
  const std::string turn = record_.take(Entry::turn);
  if (turn == gave_up) return nullptr;
  // A turn is held or not, then its table or none.
  if (turn.size() < 2 || (turn[0] != '0' && turn[0] != '1') || (turn[1] != '=' && turn[1] != '-')) {
    throw CannotFollow("the kept game is garbled");
  }
  put_file(file, turn[1] == '=' ? std::optional<std::string>(turn.substr(2)) : std::nullopt);
  return std::make_unique<PlayedTurn>(*this, turn[0] == '1');
}

std::unique_ptr<FileTurn> KeptGame::take_live(const std::filesystem::path& file,
                                              const TurnWait& wait) {
  std::unique_ptr<FileTurn> turn = turns_.take(file, [this, &wait] {
    add(Entry::wait);
    return wait();
  });
  if (!turn) {
    add(Entry::turn, gave_up);
    return nullptr;
  }
  const std::optional<std::string> table = file_bytes(file);
  add(Entry::turn, std::string(turn->held() ? "1" : "0") + (table ? "=" + *table : "-"));
  return std::make_unique<KeptTurn>(*this, std::move(turn));
}

FileTurn::Kept KeptGame::save_live(FileTurn& turn) {
  const std::string name = everything_.text();
  add(Entry::saving, name);
  keep_added();  // before the save, which a page going away may or may not finish
  if (names_ != nullptr) names_->name_next_save(name);
  const FileTurn::Kept kept = turn.keep();
  add(Entry::saved, std::string(1, outcome_letter(kept)));
  keep_added();  // at once: a save that lasted is never made twice
  return kept;
}

}  // namespace vorn::kept
