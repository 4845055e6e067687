// A name typed in any script goes through a whole game: into the high-score file byte for
// byte, and onto the table in the columns its characters take.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "console/console.h"
#include "game/driver/play_games.h"
#include "testing/answering_keyboard.h"
#include "testing/screen_checks.h"
#include "testing/virtual_clock.h"

namespace vorn {
namespace {

// The accent typed as a key of its own.
constexpr std::string_view name = testing::every_width;

// Keeps the high-score table as the game shows it when it waits below it.
class TableDisplay final : public Display {
 public:
  void show(const Screen&) override {}
  void awaiting_input(const Screen& screen) override {
    if (screen.row_text(1).starts_with("High Scores")) table = screen;
  }
  std::optional<Screen> table;
};

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(NameInEveryScript, IsKeptByteForByteAndShownInItsColumns) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("vorn-names-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);

  testing::VirtualClock clock(40000);
  SeededRandom choices;
  choices.seed(3);
  const testing::AnsweringKeyboard::Answer sensible = testing::sensible_player(choices);
  testing::AnsweringKeyboard keys(clock, [&](const testing::Question& q) {
    return q.prompt.starts_with("Enter your name:") ? std::string(name) + "\r" : sensible(q);
  });
  SeededRandom random;
  TableDisplay display;
  Console console(keys, clock, random, display);
  keys.attach(console);
  play_games(console, random, folder / "RORUDO.HST");
  const std::string file = read_file(folder / "RORUDO.HST");
  std::filesystem::remove_all(folder);

  const std::string entry = std::string(name) + "  (2026)";
  EXPECT_NE(file.find("\r\n" + entry + "\r\n"), std::string::npos) << file;

  ASSERT_TRUE(display.table.has_value()) << "the table was never shown";
  const Screen& table = *display.table;
  int row = 3;
  while (row <= 22 && !table.row_text(row).starts_with(entry)) ++row;
  ASSERT_LE(row, 22) << testing::dump(table);
  EXPECT_TRUE(testing::holds_every_width(table, row, colour::yellow));
  // Then the year's "  (", each in a cell of its own.
  for (const auto& [column, ch] : {std::pair{10, U' '}, {11, U' '}, {12, U'('}}) {
    SCOPED_TRACE(column);
    const Cell& cell = table.at(row, column);
    EXPECT_EQ(cell.ch, ch);
    EXPECT_EQ(cell.part, CellPart::whole);
    EXPECT_TRUE(table.marks(cell).empty());
  }
  EXPECT_EQ(table.at(row, 12).colour, colour::yellow);
  EXPECT_TRUE(table.row_text(row).substr(entry.size()).find(" scored  ") != std::string::npos)
      << table.row_text(row);
}

}  // namespace
}  // namespace vorn
