#include "results/high_score_table.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "console/number_format.h"
#include "results/file_items.h"

namespace vorn {

namespace {

constexpr std::string_view line_end = "\r\n";

// Read from a plain line, a name would be cut at a comma, lose its tabs and leading
// blanks, and a leading quote would open a quoted text. Such a name goes inside double
// quotes; one holding a quote itself cannot, and is led by a tab, which reading drops. No
// item reads across a line end, so a line break (which no typed name holds) is a blank.
std::string name_line(std::string name) {
  std::replace_if(name.begin(), name.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  const bool plain = name.find_first_of(",\t") == std::string::npos &&
                     (name.empty() || (name.front() != ' ' && name.front() != '"'));
  if (plain) return name;
  if (name.find('"') == std::string::npos) return '"' + name + '"';
  return '\t' + name;
}

}  // namespace

HighScoreTable parse_high_scores(std::string_view text) {
  HighScoreTable table;
  FileItems items(text);
  table.games_recorded = items.number_item().value_or(0);
  for (HighScoreEntry& entry : table.entries) {
    std::optional<std::string> name = items.text_item();
    std::optional<float> score = items.number_item();
    if (!name || !score) break;  // the text ended early: the rest stay fillers
    entry.entry_name = name->empty() ? std::string(filler_name) : std::move(*name);
    entry.entry_score = *score;
  }
  return table;
}

std::string format_high_scores(const HighScoreTable& table) {
  std::string text = format_number(table.games_recorded);
  text += line_end;
  for (const HighScoreEntry& entry : table.entries) {
    text += name_line(entry.entry_name);
    text += line_end;
    text += format_number(entry.entry_score);
    text += line_end;
  }
  return text;
}

float one_game_more(float games_recorded) {
  const float next = games_recorded + 1;
  return std::fabs(next) <= most_games_recorded ? next : 1;
}

void insert_high_score(HighScoreTable& table, HighScoreEntry entry) {
  if (table.entries.back().entry_score > entry.entry_score) return;
  for (HighScoreEntry& place : table.entries)
    if (place.entry_score < entry.entry_score) std::swap(place, entry);
}

}  // namespace vorn
