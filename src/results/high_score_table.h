#pragma once
// The table of the twenty best results, and the text of the file that keeps it.
// Everything here is pure: the file shell reads and writes the text around it.
#include <array>
#include <string>
#include <string_view>

namespace vorn {

inline constexpr int high_score_count = 20;
inline constexpr std::string_view filler_name = "Dr.Vorn  (1993)";

struct HighScoreEntry {
  std::string entry_name{filler_name};
  float entry_score = 0;
};

struct HighScoreTable {
  std::array<HighScoreEntry, high_score_count> entries{};  // entries[0] is the best
  float games_recorded = 0;
};

// Reads the file's text: the count, then a name item and a score item per entry.
// Character 26 ends the text; entries the text ends before stay fillers scoring 0.
HighScoreTable parse_high_scores(std::string_view text);

// The file's 41 lines, each ended by carriage return and line feed. A name that would not
// read back whole from a plain line (one with a comma, say) is written inside double quotes.
std::string format_high_scores(const HighScoreTable& table);

// The largest count of games the file's seven digits write exactly.
inline constexpr float most_games_recorded = 9'999'999;

// The count after one more game: one higher, or 1 again where the file could not show one
// higher (from 9,999,999 on, and for a count line too large for any number).
float one_game_more(float games_recorded);

// One carry pass from the top: the new entry swaps with the first entry scoring
// strictly less, which is carried on down, and whatever is carried past the end drops off.
void insert_high_score(HighScoreTable& table, HighScoreEntry entry);

}  // namespace vorn
