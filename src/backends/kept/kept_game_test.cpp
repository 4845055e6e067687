// A game kept as it is played: its page closed at any moment and opened again, it comes
// back to the picture the player last saw, without waiting through what was, and goes on
// to the end with its one save; a record this build cannot follow is refused before
// anything is drawn, one an earlier build kept is followed; storage that refuses the record
// leaves the game playing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "backends/kept/kept_game.h"
#include "console/console.h"
#include "game/driver/play_games.h"
#include "testing/answering_keyboard.h"
#include "testing/screen_checks.h"
#include "testing/virtual_clock.h"

namespace vorn::kept {
namespace {

struct Picture {
  Screen screen;
  int cursor_row = 0;
  int cursor_column = 0;
  double clock = 0;  // the seconds since midnight when it was drawn
  bool operator==(const Picture& other) const {
    return screen == other.screen && cursor_row == other.cursor_row &&
           cursor_column == other.cursor_column;
  }
};

class DrawnPictures final : public Display {
 public:
  explicit DrawnPictures(testing::VirtualClock& clock) : clock_(clock) {}
  void show(const Frame& frame) override {
    drawn.push_back({frame.screen, row_, column_, clock_.elapsed_total()});
  }
  void place_cursor(int row, int column) override {
    row_ = row;
    column_ = column;
  }
  void hide_cursor() override { row_ = column_ = 0; }
  std::vector<Picture> drawn;

 private:
  testing::VirtualClock& clock_;
  int row_ = 0;
  int column_ = 0;
};

// The table as the page keeps it, apart from the file the game reads and writes: a turn
// puts the kept table into the file, and only a save keeps the file's bytes, under the
// name it was given. Shared by a page and the one that takes its game up, as the
// browser's table is.
class PageTable final : public FileTurns, public NamedSaves {
 public:
  std::unique_ptr<FileTurn> take(const std::filesystem::path& file, const TurnWait&) override {
    std::error_code error;
    std::filesystem::remove(file, error);
    if (kept) std::ofstream(file, std::ios::binary) << *kept;
    return std::make_unique<Turn>(*this, file);
  }
  void name_next_save(const std::string& name) override { next_ = name; }
  bool was_saved(const std::string& name) override { return names.contains(name); }

  std::optional<std::string> kept;
  std::set<std::string> names;
  int saves = 0;

 private:
  class Turn final : public FileTurn {
   public:
    Turn(PageTable& table, std::filesystem::path file) : table_(table), file_(std::move(file)) {}
    bool held() const override { return true; }
    Kept keep() override {
      std::ifstream in(file_, std::ios::binary);
      table_.kept = std::string(std::istreambuf_iterator<char>(in), {});
      ++table_.saves;
      table_.names.insert(table_.next_);
      return Kept::lasting;
    }

   private:
    PageTable& table_;
    std::filesystem::path file_;
  };
  std::string next_;
};

struct PageClosed {};

struct Session {
  std::vector<Picture> drawn;
  std::string kept;              // the record as the page kept it
  std::vector<char> kept_kinds;  // the kind of the last entry of each part kept
  bool finished = false;
  bool refused = false;  // the record could not be followed
};

// One page's session: one game and "no" to another go, its record kept by the page from
// `kept` on; the page closed as it is about to keep part `close_at` (never when -1).
Session play(const std::filesystem::path& folder, PageTable& turns, const std::string& kept,
             int close_at, double start, unsigned choices_seed) {
  Session session;
  session.kept = kept;
  testing::VirtualClock clock(start);
  SeededRandom choices;
  choices.seed(choices_seed);
  testing::AnsweringKeyboard keys(clock, testing::sensible_player(choices));
  DrawnPictures display(clock);
  SeededRandom random;
  int parts = 0;
  const auto keep = [&](std::string_view added) {
    if (parts++ == close_at) throw PageClosed{};
    session.kept += added;
    const std::string_view entries = added.substr(0, added.size() - 1);
    const std::size_t last = entries.rfind('\n');
    session.kept_kinds.push_back(entries[last == std::string_view::npos ? 0 : last + 1]);
    return true;
  };
  try {
    KeptGame game(keys, clock, display, turns, &turns, kept, keep);
    Console console(game, game, random, game);
    keys.attach(console);
    play_games(console, random, folder / "RORUDO.HST", &game);
    session.finished = true;
  } catch (const PageClosed&) {
  } catch (const CannotFollow&) {
    session.refused = true;
  }
  session.drawn = std::move(display.drawn);
  return session;
}

// The count of games the table has recorded: its first line.
std::string games_recorded(const PageTable& table) {
  return table.kept ? table.kept->substr(0, table.kept->find('\r')) : "";
}

class KeptGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("vorn-kept-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path fresh_folder() {
    const auto folder = folder_ / std::to_string(folders_++);
    std::filesystem::create_directories(folder);
    return folder;
  }

  static constexpr double start = 40000;
  std::filesystem::path folder_;
  int folders_ = 0;
};

TEST_F(KeptGameTest, APageClosedAtAnyMomentTakesItsGameUpWhereItWas) {
  PageTable whole_turns;
  const Session whole = play(fresh_folder(), whole_turns, "", -1, start, 3);
  ASSERT_TRUE(whole.finished);
  ASSERT_EQ(whole_turns.saves, 1);
  const int parts = static_cast<int>(whole.kept_kinds.size());
  ASSERT_GT(parts, 100);
  std::vector<int> closes;
  for (int part = 0; part < parts; ++part) {
    const char kind = whole.kept_kinds[part];
    // Every other part, and each moment of the save: before it begins and once it is made.
    if (part % 2 == 0 || kind == 'p' || kind == 's' || part == parts - 1) closes.push_back(part);
  }
  for (const int close : closes) {
    const std::filesystem::path folder = fresh_folder();
    PageTable turns;
    const Session closed = play(folder, turns, "", close, start, 3);
    ASSERT_FALSE(closed.finished) << "closed at part " << close;
    // Opened an hour later, with another player at the keys from there on.
    const Session again = play(folder, turns, closed.kept, -1, start + 3600, 99);
    ASSERT_TRUE(again.finished) << "closed at part " << close;
    ASSERT_FALSE(again.drawn.empty());
    if (!closed.drawn.empty()) {
      // The game waited on the picture last seen; or it had gone on to a save, and draws the
      // picture that follows the save.
      const bool saving = close > 0 && (whole.kept_kinds[close - 1] == 'p' ||
                                        whole.kept_kinds[close - 1] == 's');
      const Picture& seen = saving ? whole.drawn[closed.drawn.size()] : closed.drawn.back();
      EXPECT_EQ(again.drawn.front(), seen)
          << "closed at part " << close << "; last seen:\n"
          << testing::dump(seen.screen) << "taken up as:\n"
          << testing::dump(again.drawn.front().screen);
      // Played back without waiting: the clock has not moved.
      EXPECT_EQ(again.drawn.front().clock, start + 3600) << "closed at part " << close;
    }
    EXPECT_EQ(turns.saves, 1) << "closed at part " << close;
    EXPECT_EQ(games_recorded(turns), " 1 ") << "closed at part " << close;
  }
}

TEST_F(KeptGameTest, ARecordThisBuildCannotFollowIsRefusedBeforeAnythingIsDrawn) {
  PageTable turns;
  const Session whole = play(fresh_folder(), turns, "", -1, start, 3);
  ASSERT_TRUE(whole.finished);
  const std::string& record = whole.kept;
  const auto line_of = [&](char kind, int nth) {
    std::size_t at = 0;
    for (int seen = 0;; ++seen) {
      at = record.find(std::string("\n") + kind, at) + 1;
      if (seen == nth) return at;
    }
  };
  const auto replaced = [&](std::size_t at, std::size_t length, const std::string& by) {
    std::string changed = record;
    changed.replace(at, length, by);
    return changed;
  };
  const std::size_t picture = line_of('v', 3);
  const std::size_t key = line_of('k', 2);
  const std::size_t reading = line_of('c', 4);
  const struct {
    const char* what;
    std::string record;
  } cases[] = {
      {"a picture shown otherwise", replaced(picture + 1, 1, record[picture + 1] == '0' ? "1" : "0")},
      {"another key", replaced(key + 1, record.find('\n', key) - key - 1, "7")},
      {"an entry left out", replaced(reading, record.find('\n', reading) - reading + 1, "")},
      {"another kind of record", replaced(0, record.find('\n'), "drvorn seams 2")},
      {"a garbled entry", replaced(key + 1, 0, "%G")},
      {"an entry of no kind", replaced(key, 1, "?")},
  };
  for (const auto& c : cases) {
    const Session refused = play(fresh_folder(), turns, c.record, -1, start, 3);
    EXPECT_TRUE(refused.refused) << c.what;
    EXPECT_TRUE(refused.drawn.empty()) << c.what;
  }
  // The record itself is followed to the end, every picture as it was.
  const Session again = play(fresh_folder(), turns, record, -1, start + 60, 3);
  EXPECT_TRUE(again.finished && !again.refused);
  // So is one with keys the game ignores kept as the keyboard typed them, as earlier builds
  // kept every key: a tab, broken UTF-8, two characters, a function key, a C1 control.
  for (const char* typed : {"%09", "%FF", "ab", "%00;", "%0A", "%C2%85"}) {
    const Session followed =
        play(fresh_folder(), turns, replaced(key, 0, std::string("k") + typed + "\n"), -1,
             start + 60, 3);
    EXPECT_TRUE(followed.finished && !followed.refused) << typed;
  }
}

TEST_F(KeptGameTest, StorageThatRefusesTheRecordLeavesTheGamePlaying) {
  testing::VirtualClock clock(start);
  SeededRandom choices;
  choices.seed(3);
  testing::AnsweringKeyboard keys(clock, testing::sensible_player(choices));
  DrawnPictures display(clock);
  PageTable turns;
  SeededRandom random;
  int asked = 0;
  KeptGame game(keys, clock, display, turns, &turns, "", [&](std::string_view) { return ++asked < 3; });
  Console console(game, game, random, game);
  keys.attach(console);
  play_games(console, random, fresh_folder() / "RORUDO.HST", &game);
  EXPECT_FALSE(game.keeping());
  EXPECT_EQ(asked, 3);  // never asked again once it refused
  EXPECT_GT(display.drawn.size(), 100u);
  EXPECT_EQ(turns.saves, 1);
}

}  // namespace
}  // namespace vorn::kept
