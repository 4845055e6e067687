// Keys from a pseudo-terminal as the game knows them, a byte that is not text costing
// only itself.
#include "backends/terminal/curses_terminal.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "console/key.h"
#include "testing/terminal/pty_terminal_fixture.h"
#include "console/utf8.h"

namespace vorn::terminal {
namespace {

TEST_F(PtyTerminal, HandsOverKeysAsTheGameKnowsThem) {
  CursesTerminal& terminal = open();
  // a, é, Delete, Ctrl+H, left arrow, right arrow, Enter as CR and as LF, a tab, a wide
  // character, and a lone Esc last.
  type("a\xc3\xa9\x7f\x08\x1bOD\x1bOC\r\n\t\xe4\xb8\xad\x1b");
  const std::vector<Key> expected{Key(U'a'),      Key(U'\u00e9'), key::backspace,
                                  key::backspace, key::left,       key::enter,
                                  key::enter,     Key(U'\u4e2d'), key::escape};
  EXPECT_EQ(keys_taken(terminal, expected.size()), expected);
}

// A byte that is not text costs only itself, whatever else was typed or pasted with it;
// the plain C locale reads UTF-8 too.
TEST_F(PtyTerminal, ABadByteLosesOnlyItself) {
  struct Case {
    const char* locale;
    std::string typed;
    std::string keys;
  };
  const std::vector<Case> cases{
      {"C.UTF-8", "ab\xff" "cd ef", "abcd ef"},
      {"C.UTF-8", "Zo\xc3\xab\x80 \xc3\x85ngstr\xc3\xb6m", "Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m"},
      {"C", "Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m", "Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m"},
      {"C", "ab\xff" "cd ef", "abcd ef"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + ": " + c.typed);
    if (std::setlocale(LC_ALL, c.locale) == nullptr) GTEST_SKIP() << "no " << c.locale << " locale";
    CursesTerminal& terminal = open();
    type(c.typed);
    std::string keys;
    for (const Key key : keys_taken(terminal, decode_utf8(c.keys).size())) keys += text_of(key);
    EXPECT_EQ(keys, c.keys);
    terminal_.reset();
  }
}

}  // namespace
}  // namespace vorn::terminal
