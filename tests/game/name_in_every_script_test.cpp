// A name typed in any script goes through a whole game: into the high-score file byte for
// byte, and onto the table in the columns its characters take.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "console/console.h"
#include "testing/files.h"
#include "testing/screen_checks.h"
#include "testing/whole_game/whole_game.h"

namespace vorn {
namespace {

// The accent typed as a key of its own.
constexpr std::string_view name = testing::every_width;

// Keeps the high-score table as the game shows it when it waits below it.
class TableDisplay final : public Display {
 public:
  void show(const Frame&) override {}
  void awaiting_input(const Frame& frame) override {
    if (frame.screen.row_text(1).starts_with("High Scores")) table = frame.screen;
  }
  std::optional<Screen> table;
};

TEST(NameInEveryScript, IsKeptByteForByteAndShownInItsColumns) {
  const testing::ScratchFolder folder("names");
  const testing::AnsweringKeyboard::Answer sensible = testing::sensible_player(3);
  testing::AnsweredGame game(folder.high_score_file(), {.clock = 40000},
                             [&](const testing::Question& q) {
                               return q.prompt.starts_with("Enter your name:")
                                          ? std::string(name) + "\r"
                                          : sensible(q);
                             });
  TableDisplay display;
  game.play(display);
  const std::string file = testing::read_whole_file(folder.high_score_file()).value_or("");

  const std::string entry = std::string(name) + "  (2026)";
  EXPECT_NE(file.find("\r\n" + entry + "\r\n"), std::string::npos) << file;

  ASSERT_TRUE(display.table.has_value()) << "the table was never shown";
  const Screen& table = *display.table;
  int row = 3;
  while (row <= 22 && !table.row_text(row).starts_with(entry)) ++row;
  ASSERT_LE(row, 22) << testing::dump(table);
  EXPECT_TRUE(testing::holds_every_width(table, row, Colour::yellow));
  // Then the year's "  (", each in a cell of its own.
  for (const auto& [column, ch] : {std::pair{10, U' '}, {11, U' '}, {12, U'('}}) {
    SCOPED_TRACE(column);
    const Cell& cell = table.at(row, column);
    EXPECT_EQ(cell.ch, ch);
    EXPECT_EQ(cell.part, CellPart::whole);
    EXPECT_TRUE(table.marks(cell).empty());
  }
  EXPECT_EQ(table.at(row, 12).colour, Colour::yellow);
  EXPECT_TRUE(table.row_text(row).substr(entry.size()).find(" scored  ") != std::string::npos)
      << table.row_text(row);
}

}  // namespace
}  // namespace vorn
