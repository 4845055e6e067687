#pragma once
// Keys as the game knows them (console/key.h) from the bytes a line of text brings, in
// the locale's encoding: characters, Enter at a line end, the erase characters, Esc, and
// the Left arrow where the line holds its sequence. Other control characters and the
// sequences of other keys are dropped.
#include <deque>
#include <string_view>

#include "backends/posix/typed_characters.h"
#include "console/key.h"

namespace vorn::lines {

class TypedKeys {
 public:
  // `erase`: the terminal's own erase character, 0 when it has none.
  explicit TypedKeys(unsigned char erase = 0) : erase_(erase) {}

  // The bytes of one read; the keys they complete are added to `keys`. A character may be
  // split over reads; a sequence is taken as whole within a read, so an Esc ending one is
  // the Esc key.
  void add(std::string_view bytes, std::deque<Key>& keys);

 private:
  unsigned char erase_;
  posix::TypedCharacters characters_;
};

}  // namespace vorn::lines
