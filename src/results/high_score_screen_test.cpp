// The "High Scores" screen, row by row with its colours.
#include <gtest/gtest.h>

#include <string>

#include "results/high_score_screen.h"
#include "testing/rig.h"
#include "testing/screen_checks.h"

namespace vorn {
namespace {

using testing::colours_are;
using testing::paint;
using testing::row_is;

constexpr std::string_view long_name = "Bartholomew Fortescue-Smythe  (2026)";  // 36 characters

TEST(HighScoreScreen, NamesInYellowFromColumnOneAndScoresInLightRedFromColumnThirtyTwo) {
  testing::GameRig rig;
  rig.console.write_line("the assessment before it");
  HighScoreTable table;
  table.entries[0] = {.entry_name = "Tester  (2026)", .entry_score = 37.5f};
  table.entries[1] = {.entry_name = std::string(long_name), .entry_score = 20};
  table.entries[2] = {.entry_name = "Smith, John  (2026)", .entry_score = 0.5f};
  table.entries[3] = {.entry_name = "Minus  (2026)", .entry_score = -1.5f};

  show_high_scores(rig.console, table);

  const Screen& screen = rig.screen();
  EXPECT_TRUE(row_is(screen, 1, "High Scores"));
  EXPECT_TRUE(colours_are(screen, 1, paint("High Scores", 'b')));
  EXPECT_TRUE(row_is(screen, 2, ""));

  struct Row {
    std::string_view name;  // as far as it shows
    std::string_view score_text;
  };
  const Row rows[] = {
      {"Tester  (2026)", " scored   37.5  points.  "},
      {long_name.substr(0, 31), " scored   20  points.  "},  // the score text covers the rest
      {"Smith, John  (2026)", " scored   .5  points.  "},
      {"Minus  (2026)", " scored  -1.5  points.  "},
  };
  for (int k = 1; k <= 20; ++k) {
    const Row row = k <= 4 ? rows[k - 1] : Row{filler_name, " scored   0  points.  "};
    const std::string name(row.name);
    const std::string gap(31 - name.size(), ' ');
    EXPECT_TRUE(row_is(screen, 2 + k, name + gap + std::string(row.score_text))) << "entry " << k;
    EXPECT_TRUE(colours_are(screen, 2 + k, paint(name + gap, 'e') + paint(row.score_text, 'c')))
        << "entry " << k;
  }
  EXPECT_TRUE(row_is(screen, 23, ""));
  EXPECT_EQ(rig.console.row(), 23);
  EXPECT_EQ(rig.console.column(), 1);
}

// The score text at column 32 covers the right half of a wide character in columns 31
// and 32: its left half is left blank, never half a character.
TEST(HighScoreScreen, AWideCharacterUnderTheScoreTextGoesWhole) {
  testing::GameRig rig;
  std::string wide;
  for (int k = 0; k < 15; ++k) wide += "\u6f22";  // columns 1 to 30
  HighScoreTable table;
  table.entries[0] = {.entry_name = wide + "\u5b57  (2026)", .entry_score = 37.5f};
  show_high_scores(rig.console, table);
  const Screen& screen = rig.screen();
  EXPECT_TRUE(row_is(screen, 3, wide + "  scored   37.5  points.  "));
  EXPECT_TRUE(colours_are(screen, 3, paint(wide, 'e') + "." + paint(" scored   37.5  points.  ", 'c')));
  EXPECT_EQ(screen.at(3, 31).part, CellPart::whole);
}

// A name longer than the row (a paste of 255 characters, wide characters, a wide one that
// would stand across column 80) shows on its own row only, cut where the row ends, the
// score text over it from column 32; no row below takes any of it, and the table never
// scrolls, even from its last row.
TEST(HighScoreScreen, ALongNameStaysOnItsOwnRow) {
  std::string pasted;
  for (int k = 0; k < 255; ++k) pasted += static_cast<char>('a' + k % 26);
  std::string wide;
  for (int k = 0; k < 45; ++k) wide += "\u6f22";  // 90 columns
  const std::string across = std::string(79, 'x') + "\u5b57" + "tail";
  const std::string marked = std::string(80, 'm') + "\u0301" + "n\u0301";
  struct Case {
    int entry;
    std::string name;
    std::string shown;  // the row, the score text included
  };
  const std::string score = " scored   5  points.  ";  // columns 32 to 53
  std::string wide_shown;
  for (int k = 0; k < 15; ++k) wide_shown += "\u6f22";  // columns 1 to 30; 31 is blank
  wide_shown += " " + score + " ";  // 54 is the right half of a wide character, now blank
  for (int k = 0; k < 13; ++k) wide_shown += "\u6f22";  // columns 55 to 80
  const Case cases[] = {
      {1, pasted, pasted.substr(0, 31) + score + pasted.substr(53, 27)},
      {2, wide, wide_shown},
      {3, across, across.substr(0, 31) + score + across.substr(53, 26) + " "},
      {20, marked, std::string(31, 'm') + score + std::string(27, 'm') + "\u0301"},
  };
  testing::GameRig rig;
  HighScoreTable table;
  for (HighScoreEntry& entry : table.entries) entry = {.entry_name = "Ann  (2026)", .entry_score = 5};
  for (const Case& c : cases) table.entries[c.entry - 1].entry_name = c.name;

  show_high_scores(rig.console, table);

  const Screen& screen = rig.screen();
  EXPECT_TRUE(row_is(screen, 1, "High Scores")) << testing::dump(screen);
  for (int k = 1; k <= 20; ++k) {
    std::string shown = "Ann  (2026)" + std::string(20, ' ') + score;
    for (const Case& c : cases) {
      if (c.entry == k) shown = c.shown;
    }
    EXPECT_TRUE(row_is(screen, 2 + k, shown)) << "entry " << k;
  }
  EXPECT_TRUE(row_is(screen, 23, ""));
  EXPECT_TRUE(row_is(screen, 24, ""));
  EXPECT_EQ(table.entries[0].entry_name.size(), 255u);  // the table itself keeps it whole
}

}  // namespace
}  // namespace vorn
