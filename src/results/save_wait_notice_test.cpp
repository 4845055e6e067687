// The line a game shows while another game saves: only after a second, on the cursor's
// row, in plain colour, and gone again without a trace.
#include <gtest/gtest.h>

#include <string>

#include "results/save_wait_notice.h"
#include "testing/rig.h"
#include "testing/screen_checks.h"
#include "testing/watched_keyboard.h"

namespace vorn {
namespace {

using testing::colours_are;
using testing::dump;
using testing::paint;
using testing::row_is;

struct NoticeCase {
  std::string_view what;
  int row;
  std::string before;  // written in colour 12 from column 1, the cursor after it
};

TEST(SaveWaitNotice, ShowsAfterASecondAndLeavesTheRowAsItWas) {
  const NoticeCase rows[] = {
      {"an empty row below the grade", 7, ""},
      {"the bottom row of text", 24, ""},
      {"a row with text on it", 12, "Tom  \xc3\xa9t\xc3\xa9 ok "},
      // The line ends in column 60, on the left half of a wide character.
      {"a row of marks and a wide character", 12, "e\u0301" + std::string(58, 'a') + "\u6f22"},
  };
  for (const NoticeCase& row : rows) {
    SCOPED_TRACE(row.what);
    testing::Rig rig;
    Console& con = rig.console;
    con.locate(3, 5);
    con.set_colour(Colour::yellow);
    con.write_text("That amounts to a grade D");
    con.locate(row.row, 1);
    con.set_colour(Colour::light_red);
    con.write_text(row.before);
    const Screen before = con.screen();
    const int column = con.column();

    SaveWaitNotice notice(con);
    for (int k = 0; k < 19; ++k) notice.wait();
    EXPECT_FALSE(notice.shown());
    EXPECT_EQ(con.screen(), before) << dump(con.screen());
    for (int k = 0; k < 3; ++k) notice.wait();
    ASSERT_TRUE(notice.shown());
    EXPECT_TRUE(row_is(con.screen(), row.row, save_wait_text));
    EXPECT_TRUE(colours_are(con.screen(), row.row, paint(save_wait_text, '7')));
    EXPECT_TRUE(row_is(con.screen(), 3, "    That amounts to a grade D"));
    EXPECT_EQ(con.row(), row.row);  // the game goes on writing where it was
    EXPECT_EQ(con.column(), column);
    EXPECT_EQ(con.colour(), Colour::light_red);
    for (int k = 0; k < 40; ++k) notice.wait();
    EXPECT_NEAR(rig.clock.elapsed_total() - 12 * 3600.0, 62 * save_wait_step, 1e-6);

    notice.take_away();
    EXPECT_FALSE(notice.shown());
    EXPECT_EQ(con.screen(), before) << dump(con.screen());
    EXPECT_EQ(con.row(), row.row);
    EXPECT_EQ(con.column(), column);
    EXPECT_EQ(con.colour(), Colour::light_red);
  }
}

TEST(SaveWaitNotice, AShortWaitSaysNothing) {
  testing::Rig rig;
  rig.console.write_line("That amounts to a grade D");
  const Screen before = rig.console.screen();
  SaveWaitNotice notice(rig.console);
  for (int k = 0; k < 10; ++k) notice.wait();
  notice.take_away();
  EXPECT_FALSE(notice.shown());
  EXPECT_EQ(rig.console.screen(), before);
}

TEST(SaveWaitNotice, GivesUpAfterTenSecondsOfWaitingWhateverTheClockDoesMeanwhile) {
  const struct {
    std::string_view what;
    double start;        // the clock's reading when the wait begins
    int stopped_at = 0;  // the pause during which the game is stopped, if any
  } rows[] = {
      {"a plain wait", 12 * 3600.0},
      {"a wait across midnight, where the clock goes back", 86400.0 - 3},
      {"a wait during which the game is stopped for an hour (Ctrl+Z)", 12 * 3600.0, 40},
  };
  constexpr double hour = 3600;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    testing::Rig rig;
    rig.clock = testing::VirtualClock(row.start);
    int pauses = 0;
    testing::WatchedKeyboard keys(rig.keys, [&] {
      if (++pauses == row.stopped_at) rig.clock.advance(hour);
    });
    Console con(keys, rig.clock, rig.draws, rig.display);
    SaveWaitNotice notice(con);
    int asks = 0;
    while (notice.wait()) ASSERT_LT(++asks, 1000) << "it never gave up";
    EXPECT_FALSE(notice.wait()) << "it waits again once it has given up";
    const double waited = rig.clock.elapsed_total() - row.start - (row.stopped_at ? hour : 0);
    EXPECT_GE(waited, save_wait_limit - 1e-6);
    EXPECT_LT(waited, save_wait_limit + 2 * save_wait_step);
    EXPECT_TRUE(notice.shown());
  }
}

}  // namespace
}  // namespace vorn
