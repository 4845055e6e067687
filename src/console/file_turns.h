#pragma once
// The platform's seam for a file that several games share, the high-score table: a game
// takes its turn at the file before it reads it and keeps the turn until what it wrote will
// last, so that no other game's save falls between its read and its write.
#include <filesystem>
#include <functional>
#include <memory>

namespace vorn {

// How a game waits a little before it asks again for a turn another game has; false once
// it waits no longer.
using TurnWait = std::function<bool()>;

class FileTurn {
 public:
  virtual ~FileTurn() = default;  // the turn ends: the next game may take it

  // False where no turn could be had (a folder that cannot be locked): the game then reads
  // and writes the file all the same, as it would without other games.
  virtual bool held() const = 0;

  enum class Kept {
    lasting,    // what the game wrote is kept
    overtaken,  // the turn had run out and another game wrote the file: read it again
    lost,       // it cannot be kept
  };
  // Once the game has written the file: makes it last.
  virtual Kept keep() = 0;
};

class FileTurns {
 public:
  virtual ~FileTurns() = default;
  // Waits until no other game has the file's turn, calling `wait` between asks, and then
  // holds it. The file then holds what the last game before wrote. Nothing once `wait`
  // gives up: the game then leaves the file alone.
  virtual std::unique_ptr<FileTurn> take(const std::filesystem::path& file,
                                         const TurnWait& wait) = 0;
};

}  // namespace vorn
