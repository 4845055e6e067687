#pragma once
// A game kept as it is played, so that a page reloaded, or dropped and brought back by the
// browser, takes it up where it was: the keyboard, the clock, the display and the table's
// turns of the platform, with what each answered the game kept in a record (see
// seam_record.h). Given a kept record, the game first plays it back at full speed: keys,
// readings and tables come from the record, nothing waits and nothing is drawn, each
// picture is checked against the record's sum, and a save that was made is not made again.
// The first picture once it has caught up is drawn as the player last saw it.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backends/kept/seam_record.h"
#include "backends/kept/sum.h"
#include "console/clock.h"
#include "console/display.h"
#include "console/file_turns.h"
#include "console/keyboard.h"

namespace vorn::kept {

// Saves of the table given a name, so that a game played back after its page went away
// during a save can ask whether that save was made.
class NamedSaves {
 public:
  virtual ~NamedSaves() = default;
  virtual void name_next_save(const std::string& name) = 0;
  virtual bool was_saved(const std::string& name) = 0;
};

class KeptGame final : public Keyboard, public Clock, public Display, public FileTurns {
 public:
  // Keeps what was added to the record, after what it kept before; false once it cannot
  // (the storage is full or refused), when the record is no longer kept at all.
  using Keep = std::function<bool(std::string_view added)>;

  // kept: the record to play back, or empty; CannotFollow when it is not one.
  KeptGame(Keyboard& keyboard, Clock& clock, Display& display, FileTurns& turns,
           NamedSaves* names, std::string_view kept, Keep keep);

  bool playing_back() const { return record_.playing_back(); }
  bool keeping() const { return keeping_; }

  std::optional<Key> next_key() override;
  void wait_for_key(double seconds) override;
  void sleep(double seconds) override;

  double seconds_since_midnight() override;
  Date today() override;

  void show(const Frame& frame) override;
  void awaiting_input(const Frame& frame) override { display_.awaiting_input(frame); }
  void place_cursor(int row, int column) override;
  void hide_cursor() override;
  int width(char32_t ch) const override { return display_.width(ch); }

  std::unique_ptr<FileTurn> take(const std::filesystem::path& file,
                                 const TurnWait& wait) override;

 private:
  friend class KeptTurn;
  friend class PlayedTurn;

  void add(Entry kind, std::string_view value = {});
  // Keeps what was added, before the picture or the save it leads to.
  void keep_added();
  std::unique_ptr<FileTurn> take_live(const std::filesystem::path& file, const TurnWait& wait);
  FileTurn::Kept save_live(FileTurn& turn);

  Keyboard& keyboard_;
  Clock& clock_;
  Display& display_;
  FileTurns& turns_;
  NamedSaves* names_;
  Keep keep_;
  SeamRecord record_;
  bool keeping_ = true;
  Sum everything_;            // of every entry so far: the name of the next save
  std::string last_picture_;  // the sum of the last picture shown
  int cursor_row_ = 0;        // 0: no cursor in the next picture
  int cursor_column_ = 0;
};

}  // namespace vorn::kept
