// Fuzzes the high-score reader: any file text reads as a table; writing that table and
// reading it back gives the same table, and a table once written reads back unchanged.
// A score that needs more than the file's seven digits may be rounded by the first write.
// The lines the game takes of a file read as the whole file does, however the file comes in,
// and a line too long to keep costs that line alone.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/number_format.h"
#include "fuzz_check.h"
#include "results/high_score_table.h"
#include "results/table_lines.h"

namespace {

using vorn::HighScoreTable;
using vorn::fuzz::check;

bool same_number(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool same_table(const HighScoreTable& a, const HighScoreTable& b) {
  if (!same_number(a.games_recorded, b.games_recorded)) return false;
  for (std::size_t k = 0; k < a.entries.size(); ++k) {
    if (a.entries[k].entry_name != b.entries[k].entry_name) return false;
    if (!same_number(a.entries[k].entry_score, b.entries[k].entry_score)) return false;
  }
  return true;
}

// Within half a unit of the seventh significant digit, and half a unit of the float the
// reading is stored in (the smallest floats are coarser than seven digits).
bool close_number(float written, float read) {
  if (std::isinf(written) || std::isnan(written)) return same_number(written, read);
  constexpr double seventh_digit = 5e-7, single_precision = 0x1p-24;
  const double bound = (seventh_digit + single_precision) * 1.000001 * std::fabs(written) +
                       std::numeric_limits<float>::denorm_min();
  return std::fabs(static_cast<double>(read) - written) <= bound;
}

bool sorted(const HighScoreTable& table) {
  for (std::size_t k = 1; k < table.entries.size(); ++k)
    if (table.entries[k - 1].entry_score < table.entries[k].entry_score) return false;
  return true;
}

void check_file_text(const HighScoreTable& table, const std::string& text) {
  for (const auto& entry : table.entries)
    check(entry.entry_name.find_first_of("\r\n") == std::string::npos,
          "no name read holds a line break");
  std::size_t lines = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
    ++lines;
  check(lines == 41, "the file has 41 lines");
  check(text.size() >= 2 && text.substr(text.size() - 2) == "\r\n", "the last line ends with CR LF");
  check(text.find('\x1a') == std::string::npos, "no end-of-file mark is written");
}

// The written text with every CR LF made LF, or CR, reads as the same table.
void check_other_line_ends(const HighScoreTable& table, const std::string& text) {
  for (const char line_end : {'\n', '\r'}) {
    std::string converted;
    for (std::size_t at = 0; at < text.size(); ++at) {
      const bool crlf = text.compare(at, 2, "\r\n") == 0;
      converted += crlf ? line_end : text[at];
      if (crlf) ++at;
    }
    check(same_table(vorn::parse_high_scores(converted), table),
          "the table reads the same with LF or CR line ends");
  }
}

// Entering a result into a sorted table keeps it sorted; it enters only above entry 20.
void check_insert(const HighScoreTable& table, float score) {
  if (std::isnan(score) || !sorted(table)) return;
  HighScoreTable after = table;
  vorn::insert_high_score(after, {.entry_name = "Fuzz  (2026)", .entry_score = score});
  check(sorted(after), "a sorted table stays sorted");
  bool entered = false;
  for (const auto& entry : after.entries)
    entered = entered || (entry.entry_name == "Fuzz  (2026)" && entry.entry_score == score);
  const bool already = [&] {
    for (const auto& entry : table.entries)
      if (entry.entry_name == "Fuzz  (2026)" && entry.entry_score == score) return true;
    return false;
  }();
  if (!already)
    check(entered == (score > table.entries.back().entry_score), "a result enters only above entry 20");
}

std::string taken(std::string_view file, std::size_t line_cap, std::size_t piece) {
  vorn::TableLines lines(line_cap);
  for (std::size_t at = 0; at < file.size() && lines.add(file.substr(at, piece)); at += piece) {
  }
  return std::move(lines).text();
}

struct Line {
  std::string_view text;
  std::string_view end;  // CR LF, CR, LF, character 26, or nothing for the last one
};

std::vector<Line> lines_of(std::string_view text) {
  std::vector<Line> lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c != '\r' && c != '\n' && c != '\x1a') continue;
    const std::size_t ending = c == '\r' && text.substr(at, 2) == "\r\n" ? 2 : 1;
    lines.push_back({text.substr(start, at - start), text.substr(at, ending)});
    at += ending - 1;
    start = at + 1;
  }
  lines.push_back({text.substr(start), {}});
  return lines;
}

// The game reads the file's lines as they come: in any pieces, and all a table can use.
void check_lines_taken(std::string_view file) {
  const std::string whole = taken(file, vorn::high_score_line_cap, file.size() + 1);
  const std::size_t piece = file.empty() ? 1 : 1 + static_cast<unsigned char>(file[0]) % 7;
  check(taken(file, vorn::high_score_line_cap, piece) == whole,
        "lines read in pieces are the same");
  check(same_table(vorn::parse_high_scores(whole), vorn::parse_high_scores(file)),
        "the lines taken read as the whole file");

  // With a small cap, a longer line is kept as an empty one and every other line as it was.
  constexpr std::size_t small_cap = 12;
  const std::string cut = taken(file, small_cap, piece);
  const std::vector<Line> all = lines_of(whole);
  const std::vector<Line> kept = lines_of(cut);
  check(kept.size() == all.size(), "as many lines are kept");
  for (std::size_t k = 0; k < kept.size() && k < all.size(); ++k) {
    const std::string_view expected = all[k].text.size() <= small_cap ? all[k].text : "";
    check(kept[k].text == expected && kept[k].end == all[k].end,
          "a line within the cap is kept as it was, a longer one as an empty line");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  check_lines_taken(file);
  const HighScoreTable first = vorn::parse_high_scores(file);
  const std::string written = vorn::format_high_scores(first);
  check_file_text(first, written);

  const HighScoreTable second = vorn::parse_high_scores(written);
  check(close_number(first.games_recorded, second.games_recorded), "the count reads back");
  for (std::size_t k = 0; k < first.entries.size(); ++k) {
    check(second.entries[k].entry_name == first.entries[k].entry_name, "every name reads back");
    check(close_number(first.entries[k].entry_score, second.entries[k].entry_score),
          "every score reads back within the file's seven digits");
  }
  const HighScoreTable third = vorn::parse_high_scores(vorn::format_high_scores(second));
  check(same_table(second, third), "a table once written reads back the same");
  check_other_line_ends(second, vorn::format_high_scores(second));

  if (size >= sizeof(float)) {
    float score;
    std::memcpy(&score, data + size - sizeof score, sizeof score);
    check_insert(first, score);
  }
  return 0;
}
