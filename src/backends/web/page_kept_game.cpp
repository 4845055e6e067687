/*
 * Passes the game's record between the program and the page's Module.vorn.kept: reading it back
 * takes two calls, the length first and then the copy, while adding to it, forgetting it or
 * refusing it takes one.
 */
#include "backends/web/page_kept_game.h"

#include <emscripten.h>

namespace vorn::web {

namespace {

// The record is ASCII: its length in characters is its length in bytes.
EM_JS(int, page_record_length, (), { return Module.vorn.kept.read().length; });

// Writes up to size characters and a NUL after them, so the buffer needs size + 1 bytes: 6 for a
// record of 5.
EM_JS(void, page_record_copy, (char* buffer, int size), {
  stringToAscii(Module.vorn.kept.read().slice(0, size), buffer);
});

EM_JS(int, page_keep_record, (const char* added, int length), {
  return Module.vorn.kept.add(AsciiToString(added).slice(0, length)) ? 1 : 0;
});

EM_JS(void, page_forget_record, (), { Module.vorn.kept.forget(); });

EM_JS(void, page_cannot_take_up, (const char* why), { Module.vorn.kept.refused(UTF8ToString(why)); });

}  // namespace

std::string kept_record() {
  const int length = page_record_length();
  if (length <= 0) return {};
  std::string record(static_cast<std::size_t>(length) + 1, '\0');  // stringToAscii ends it
  page_record_copy(record.data(), length);
  record.resize(static_cast<std::size_t>(length));
  return record;
}

bool keep_record(std::string_view added) {
  // A string_view need not end in a NUL, but AsciiToString reads until it meets one, hence the
  // copy.
  const std::string text(added);
  return page_keep_record(text.c_str(), static_cast<int>(text.size())) == 1;
}

void forget_record() { page_forget_record(); }

void cannot_take_up(const std::string& why) { page_cannot_take_up(why.c_str()); }

}  // namespace vorn::web
