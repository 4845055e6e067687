// Waits, timed pauses and the decorations that draw.
#include <gtest/gtest.h>

#include "console/key.h"
#include "testing/rig.h"
#include "testing/screen_checks.h"

namespace vorn {
namespace {

using testing::colours_are;
using testing::Rig;
using testing::row_is;
using testing::run;

TEST(Pause, LastsItsLengthOnTheClock) {
  Rig rig;
  const double start = rig.clock.elapsed_total();
  rig.console.pause();
  // The default pause is two seconds; the later check measures from the same start, so 2.05 is
  // both pauses added together.
  EXPECT_NEAR(rig.clock.elapsed_total() - start, 2.0, 1e-9);
  rig.console.pause_for(0.05);
  EXPECT_NEAR(rig.clock.elapsed_total() - start, 2.05, 1e-9);
}

TEST(Pause, NegativeLengthReturnsAtOnce) {
  Rig rig;
  const double start = rig.clock.elapsed_total();
  rig.console.pause_for(-1);
  EXPECT_EQ(rig.clock.elapsed_total(), start);
}

TEST(Pause, CrossingMidnightReportsOnceAndWaitsAFullLengthAgain) {
  // 86399 is one second before midnight, so the default two-second pause is bound to cross it.
  testing::VirtualClock clock(86399.0);
  testing::ScriptedKeyboard keys(clock);
  testing::ScriptedRandom draws;
  NullDisplay display;
  Console con(keys, clock, draws, display);
  con.set_colour(Colour::light_magenta);
  con.pause();
  // 2 s took the clock past midnight to 00:00:01; the pause then ran 2 s more.
  EXPECT_NEAR(clock.seconds_since_midnight(), 3.0, 1e-9);
  EXPECT_TRUE(row_is(con.screen(), 1, "Timing Error! Game continues."));
  EXPECT_TRUE(colours_are(con.screen(), 1, testing::paint("Timing Error! Game continues.", '4')));
  EXPECT_TRUE(row_is(con.screen(), 2, ""));
  // The warning leaves its red behind: the light magenta set before the pause is not restored.
  EXPECT_EQ(con.colour(), Colour::red);
  EXPECT_EQ(clock.today().day, 23);
}

TEST(Pause, KeysPressedDuringAPauseStayWaiting) {
  Rig rig;
  // Queued before the pause starts; the pause must not consume it, or the read afterwards would
  // not find it.
  rig.keys.type("k");
  rig.console.pause();
  EXPECT_EQ(rig.console.read_key(), "k");
}

TEST(WaitForSpace, IgnoresOtherKeysAndLeavesTheCursorBelowThePrompt) {
  Rig rig;
  rig.console.set_colour(Colour::light_magenta);
  rig.console.write_text("MERLIN: go");
  // Of these five keys Enter, a and Escape are skipped and the space ends the wait, so only z is
  // left in the queue.
  rig.keys.press(key::enter).type("a").press(key::escape).press(key::space).type("z");
  rig.console.wait_for_space();
  EXPECT_EQ(rig.keys.keys_left(), 1u);
  EXPECT_TRUE(row_is(rig.console.screen(), 2, "Press [SPACE]"));
  EXPECT_TRUE(colours_are(rig.console.screen(), 2, testing::paint("Press [SPACE]", '7')));
  EXPECT_EQ(rig.console.row(), 3);
  EXPECT_EQ(rig.console.column(), 1);
  EXPECT_EQ(rig.console.colour(), Colour::light_grey);
}

TEST(WaitForSpace, WithoutASpaceTheInputEnds) {
  Rig rig;
  rig.keys.type("x");
  // Once the x is skipped the script has nothing more to give, and the wait must end with
  // InputClosed.
  EXPECT_THROW(rig.console.wait_for_space(), InputClosed);
}

TEST(WaitForEnter, DiscardsWhatIsTyped) {
  Rig rig;
  rig.keys.line("hello");
  rig.console.wait_for_enter();
  // The prompt goes to row 2 even on an empty screen, and the typed word is echoed right after it.
  EXPECT_TRUE(row_is(rig.console.screen(), 2, "Press Enterhello"));
  EXPECT_EQ(rig.console.row(), 3);
}

TEST(DashRule, EachColumnDrawsItsColourAndTheColourEndsGrey) {
  Rig rig;
  // One scripted pick out of two per column: 1 takes the first colour, 2 the second. Columns 1, 4,
  // 7 and so on therefore come out light blue ('9'), the rest light grey ('7').
  for (int i = 0; i < 80; ++i) rig.draws.add_pick(i % 3 == 0 ? 1 : 2, 2);
  rig.console.dash_rule(Colour::light_blue, Colour::light_grey);
  EXPECT_TRUE(row_is(rig.console.screen(), 1, std::string(80, '-')));
  std::string expected;
  for (int i = 0; i < 80; ++i) expected += i % 3 == 0 ? '9' : '7';
  EXPECT_TRUE(colours_are(rig.console.screen(), 1, expected));
  EXPECT_EQ(rig.console.row(), 2);
  EXPECT_EQ(rig.console.colour(), Colour::light_grey);
}

TEST(SchoolBanner, TitleBetweenTwoRulesThenAPause) {
  Rig rig;
  const double start = rig.clock.elapsed_total();
  // Leftover text moves the cursor off the left edge: the banner must start again at the top for
  // its first rule to fill row 1.
  rig.console.write_text("old");
  rig.console.school_banner();
  const Screen& s = rig.console.screen();
  EXPECT_TRUE(row_is(s, 1, std::string(80, '-')));
  EXPECT_TRUE(row_is(s, 2, ""));
  EXPECT_TRUE(row_is(s, 3, std::string(21, ' ') + "Wizard Hugh's School of Magic"));
  EXPECT_TRUE(colours_are(s, 3, run('.', 21) + testing::paint("Wizard Hugh's School of Magic", '3')));
  EXPECT_TRUE(row_is(s, 5, std::string(80, '-')));
  EXPECT_TRUE(row_is(s, 6, ""));
  EXPECT_EQ(rig.console.row(), 8);
  EXPECT_EQ(rig.console.colour(), Colour::light_grey);
  EXPECT_NEAR(rig.clock.elapsed_total() - start, 2.0, 1e-9);
}

TEST(DateText, MonthDayYear) {
  // Month and day are different single digits, so the check covers both the zero padding and the
  // month-first order.
  testing::VirtualClock clock(0, {1999, 3, 7});
  testing::ScriptedKeyboard keys(clock);
  testing::ScriptedRandom draws;
  NullDisplay display;
  Console con(keys, clock, draws, display);
  EXPECT_EQ(con.date_text(), "03-07-1999");
}

}  // namespace
}  // namespace vorn
