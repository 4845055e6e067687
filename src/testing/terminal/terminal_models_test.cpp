// The two terminal models side by side: where they agree nothing is said; where they differ
// the test fails, naming the line and column and what each model shows.
#include "testing/terminal/terminal_models.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace vorn::terminal::testing {
namespace {

constexpr const char* no_libvterm =
    "libvterm-dev is not installed, so the renderer's bytes are followed on the tests' own "
    "model of xterm alone";

class Models : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TerminalModels::independent()) GTEST_SKIP() << no_libvterm;
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) std::setlocale(LC_ALL, "");
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(Models, AgreeOnWhatBothFollow) {
  TerminalModels models(3, 20);
  // Colours of 16 and 256, a reset, black behind, a wide character, a mark, a reversed
  // blank, an erase, the scroll region and the cursor hidden.
  models.feed("\x1b[H\x1b[2J\x1b[40m\x1b[91mDR\x1b[38;5;248m \xe6\xbc\xa2" "e\xcc\x81"
              "\x1b(B\x1b[m\x1b[40m\x1b[7m \x1b(B\x1b[m\x1b[40m\x1b[37m\x1b[2;1Hnext\x1b[K"
              "\x1b[1;2r\x1b[2;1H\n\x1b[1;3r\x1b[?25l");
  EXPECT_TRUE(models.disagreements().empty());

  // Without colours every cell is in the terminal's own, which the renderer calls grey.
  TerminalModels plain(1, 20, true, 0);
  plain.feed("\x1b[H\x1b[2J\x1b[1mbright\x1b(B\x1b[m plain");
  EXPECT_TRUE(plain.disagreements().empty());
}

// The tests' model of xterm follows only the sequences the renderer sends: these others it
// gets wrong on purpose, which libvterm does not.
TEST_F(Models, ADisagreementIsAFailureThatSaysWhereAndWhat) {
  struct Case {
    const char* what;
    const char* bytes;
    const char* said;
  };
  const Case cases[] = {
      {"a move left", "ab\x1b[2Dc",
       "line 0, column 0: the xterm model shows 'a' in colour 7 (the game's 7) on the "
       "terminal's own colour; libvterm shows 'c'"},
      {"the terminal's own foreground", "\x1b[91m\x1b[39mx",
       "line 0, column 0: the xterm model shows 'x' in colour 9 (the game's 12) on the "
       "terminal's own colour; libvterm shows 'x' in the terminal's own colour"},
      {"a move up", "\x1b[3;5H\x1b[A",
       "the cursor: at line 2, column 4 in the xterm model, at line 1, column 4 in libvterm"},
  };
  static TerminalModels* models = nullptr;  // the failure check sees no local variables
  static const char* bytes = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalModels fresh(3, 20);
    models = &fresh;
    bytes = c.bytes;
    EXPECT_NONFATAL_FAILURE(models->feed(bytes), c.said);
    EXPECT_FALSE(models->disagreements().empty());
  }
}

}  // namespace
}  // namespace vorn::terminal::testing
