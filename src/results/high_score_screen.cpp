#include "results/high_score_screen.h"

namespace vorn {

namespace {

constexpr int first_entry_row = 3;
constexpr int score_column = 32;

}  // namespace

void show_high_scores(Console& con, const HighScoreTable& table) {
  con.clear_screen();
  con.set_colour(Colour::light_cyan);
  con.write_line("High Scores");
  int row = first_entry_row;
  for (const HighScoreEntry& entry : table.entries) {
    con.set_colour(Colour::yellow);
    con.locate(row, 1);
    // A name longer than the row is cut there; the file keeps it whole.
    con.write_within_row(entry.entry_name);
    con.end_line();
    con.set_colour(Colour::light_red);
    con.locate(row, score_column);
    con.write_text(" scored  ");
    con.write_number(entry.entry_score);
    con.write_line(" points.  ");
    ++row;
  }
}

}  // namespace vorn
