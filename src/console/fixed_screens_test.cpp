// The title picture, the introduction with its name rules, the instructions, the credits.
#include "console/fixed_screens.h"

#include <gtest/gtest.h>

#include "console/key.h"
#include "testing/rig.h"
#include "testing/screen_checks.h"

namespace vorn {
namespace {

using testing::colours_are;
using testing::paint;
using testing::Rig;
using testing::row_is;
using testing::run;

// What the game's banners show; the screens show whatever they are given.
const BannerLine banner{.version = 1.08f, .credit_text = "a magic tale"};

TEST(TitlePicture, CastleFlashingBorderAndSpacedTitle) {
  Rig rig;
  // Read before the call, so that the last check measures the picture's own waits and not time
  // counted earlier.
  const double start = rig.clock.elapsed_total();
  title_picture(rig.console);
  const Screen& s = rig.console.screen();
  // Eighteen blanks here and ten more at the head of each castle row put the first # at column 29,
  // hence the 28 dots that open its colour pattern.
  const std::string pad(18, ' ');
  EXPECT_TRUE(row_is(s, 5, std::string(30, ' ') + "D R   V O R N"));
  EXPECT_TRUE(colours_are(s, 5, run('.', 30) + paint("D R   V O R N", 'e')));
  EXPECT_TRUE(row_is(s, 8, pad + "          ##    ###    ##"));
  EXPECT_TRUE(colours_are(s, 8, run('.', 28) + "88....888....88"));
  EXPECT_TRUE(row_is(s, 12, pad + "          #### ##### ####"));
  EXPECT_TRUE(row_is(s, 14, pad + "          #####     #####"));
  EXPECT_TRUE(colours_are(s, 14, run('.', 28) + "88888.....88888"));
  EXPECT_TRUE(row_is(s, 15, ""));
  EXPECT_EQ(s.border(), Colour::yellow);
  // The cursor is left just under the title on row 5, although the castle reaches down to row 14.
  EXPECT_EQ(rig.console.row(), 6);
  // 1 + 0.8 + 1.8 makes 3.6; the tolerance absorbs floating-point rounding.
  EXPECT_NEAR(rig.clock.elapsed_total() - start, 1 + 16 * 0.05 + 1.8, 1e-6);
}

TEST(TitleBanner, VersionAndCreditBetweenTwoRules) {
  Rig rig;
  title_banner(rig.console, banner);
  const Screen& s = rig.console.screen();
  EXPECT_TRUE(row_is(s, 1, std::string(80, '-')));
  EXPECT_TRUE(row_is(s, 3, std::string(11, ' ') + " DR. VORN  v 1.08 - a magic tale"));
  EXPECT_TRUE(row_is(s, 5, std::string(80, '-')));
  // introduction and instructions write on from here, so the rows expected in their tests are
  // counted from row 8.
  EXPECT_EQ(rig.console.row(), 8);
  // The banner leaves its own colour set, so a caller that wants another must set it after the
  // call, as introduction and instructions do.
  EXPECT_EQ(rig.console.colour(), Colour::light_grey);
}

// Values unlike the shared banner's would expose a version or credit fixed in the code. 2.5 must
// appear without a trailing zero.
TEST(TitleBanner, ShowsTheVersionAndCreditItIsGiven) {
  Rig rig;
  title_banner(rig.console, {.version = 2.5f, .credit_text = "another tale"});
  EXPECT_TRUE(row_is(rig.console.screen(), 3, std::string(11, ' ') + " DR. VORN  v 2.5 - another tale"));
}

// Queues nine lines in the order introduction reads them. SetUp runs before the test body, so the
// answer each test adds to the instructions question comes tenth.
struct Introduction : ::testing::Test {
  Rig rig;
  void SetUp() override {
    rig.keys.line("any key then Enter");   // the story's Press Enter
    rig.keys.line("");                     // an empty name is asked again
    rig.keys.line("   Al");                // leading blanks are dropped
    // The second name is empty and stays so: unlike the player's name, an adventurer's is asked
    // for once.
    for (const char* name : {"Ann", "", "Zoë", "José", "Ed", "Flo"}) rig.keys.line(name);
  }
};

TEST_F(Introduction, NamesThePlayerAndTheSixAdventurers) {
  rig.keys.line("y");  // only a capital Y shows the instructions
  const TypedNames names = introduction(rig.console, banner);
  EXPECT_EQ(names.player, "Al");
  EXPECT_EQ(names.adventurers,
            (std::array<std::string, 6>{"Ann", "", "Zoë", "José", "Ed", "Flo"}));
  // No key left means all ten lines were used; an empty player's name taken at the first asking
  // would leave one over.
  EXPECT_EQ(rig.keys.keys_left(), 0u);

  // The last line end scrolled the second screen up by one row.
  const Screen& screen = rig.console.screen();
  // Written on row 8 and seen on row 7 after the scroll. In the same way HUGH's question goes from
  // row 22 to 21 and MERLIN's last line from 24 to 23.
  EXPECT_TRUE(row_is(screen, 7, "MERLIN: What is your name?"));
  EXPECT_TRUE(colours_are(screen, 7, paint("MERLIN: What is your name?", 'd')));
  EXPECT_TRUE(row_is(screen, 9, "Enter your name:"));
  // The screen keeps the blanks as typed, though the name handed back has lost them.
  EXPECT_TRUE(row_is(screen, 10, "Enter your name:   Al"));
  EXPECT_TRUE(colours_are(screen, 10, paint("Enter your name:   Al", '7')));
  EXPECT_TRUE(row_is(screen, 12, "MERLIN: Who are your six adventurers?"));
  EXPECT_TRUE(row_is(screen, 14, "Enter a name:Ann"));
  EXPECT_TRUE(row_is(screen, 15, "Enter a name:"));
  EXPECT_TRUE(row_is(screen, 16, "Enter a name:Zoë"));
  // The question mark and the blank after it come from read_line, whose second argument is true
  // here and false for the names.
  EXPECT_TRUE(row_is(screen, 21, "HUGH: Would you like instructions Y/N:? y"));
  EXPECT_TRUE(colours_are(screen, 21, paint("HUGH: Would you like instructions Y/N:? y", '9')));
  EXPECT_TRUE(row_is(screen, 22, ""));
  EXPECT_TRUE(row_is(screen, 23, "MERLIN: They're now going to Magician's School..."));
  EXPECT_TRUE(row_is(screen, 24, ""));
}

TEST_F(Introduction, OnlyACapitalYShowsTheInstructions) {
  // The leading blank is dropped, as it is from a name, so the answer equals Y.
  rig.keys.line(" Y");
  rig.keys.press(key::enter).press(key::space);  // Enter is ignored by the Space wait
  introduction(rig.console, banner);
  EXPECT_EQ(rig.keys.keys_left(), 0u);
  // The instructions' screen, scrolled up by its Space wait and MERLIN's last line.
  const Screen& screen = rig.console.screen();
  const std::string first_row =
      "HUGH: The idea of the game is to train your adventurers as magicians and use the";
  // The text starts on row 8 and moves up four: two rows for the Space wait, one for
  // introduction's empty line and one for the line end after MERLIN's words.
  EXPECT_TRUE(row_is(screen, 4, first_row));
  EXPECT_TRUE(colours_are(screen, 4, paint(first_row, '9')));
  EXPECT_TRUE(row_is(screen, 21, "Press [SPACE]"));
  EXPECT_TRUE(row_is(screen, 23, "MERLIN: They're now going to Magician's School..."));
  EXPECT_TRUE(colours_are(screen, 23,
                          paint("MERLIN: They're now going to Magician's School...", 'd')));
}

TEST(Instructions, HughsTextThenTheSpaceWait) {
  Rig rig;
  rig.keys.press(key::space);
  instructions(rig.console, banner);
  // Texts wrap at column 80, letter by letter; the Space wait scrolled two rows.
  const Screen& s = rig.console.screen();
  EXPECT_TRUE(row_is(s, 6, "HUGH: The idea of the game is to train your adventurers as magicians and use the"));
  EXPECT_TRUE(row_is(s, 7, "ir new powers to overthrow Dr.Vorn. It is therefore advisable to get as many and"));
  // The blank that falls just after column 80 is kept at the start of the new row, not dropped.
  EXPECT_TRUE(row_is(s, 8, " as varied qualifications for your adventurers as possible."));
  EXPECT_TRUE(row_is(s, 9, ""));
  EXPECT_TRUE(row_is(s, 10, "There are 8 different courses. Most are obvious but three I will explain."));
  EXPECT_TRUE(row_is(s, 11, "MAGIC CODE:"));
  EXPECT_TRUE(row_is(s, 14, "WHEEL OF FIRE:"));
  EXPECT_TRUE(row_is(s, 16, "INCANTATION:"));
  EXPECT_TRUE(row_is(s, 20, "When you encounter puzzles you can score points by overcoming them. The quicker "));
  EXPECT_TRUE(row_is(s, 21, "and better the solution, the more points!"));
  EXPECT_TRUE(row_is(s, 22, ""));
  // The text ends on row 23, so the wait starts on row 24: its empty line and the line end after
  // the prompt scroll one row each.
  EXPECT_TRUE(row_is(s, 23, "Press [SPACE]"));
  EXPECT_EQ(rig.keys.keys_left(), 0u);
}

TEST(ClosingCredits, NameVersionThanksAndTheFinalPrompt) {
  Rig rig;
  rig.keys.line("");
  closing_credits(rig.console, "Dr Vorn", banner);
  const Screen& s = rig.console.screen();
  // Row 1 holds the title itself, where the banner has a dash rule. The name is the one passed in,
  // and it appears again in the thanks.
  EXPECT_TRUE(row_is(s, 1, std::string(15, ' ') + "Dr Vorn v 1.08 - a magic tale"));
  EXPECT_TRUE(colours_are(s, 1, run('.', 15) + paint("Dr Vorn v 1.08 - a magic tale", 'f')));
  EXPECT_TRUE(row_is(s, 3, "Thanks for playing Dr Vorn - I hope you enjoyed it."));
  EXPECT_TRUE(row_is(s, 12, "Disclaimer"));
  EXPECT_TRUE(colours_are(s, 12, paint("Disclaimer", '8')));
  EXPECT_TRUE(row_is(s, 13, "----------"));
  EXPECT_TRUE(row_is(s, 20, "Press ENTER to finish"));
  EXPECT_TRUE(colours_are(s, 20, paint("Press ENTER to finish", '7')));
}

}  // namespace
}  // namespace vorn
