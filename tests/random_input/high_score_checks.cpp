/*
 * Judges a high-score file from its raw bytes and gathers the faults as texts instead of stopping
 * at the first one. The bytes are split at CRLF, the number of lines is checked, and then the
 * count line and the entries are compared with what the run is known to have done. A missing file
 * or a wrong number of lines ends the work early, because the entry checks index the lines without
 * looking at their number. The last step sends the file through the game's own loader and writer,
 * which shows differences the line checks let through.
 */
#include "high_score_checks.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "console/number_format.h"
#include "results/high_score_file.h"
#include "results/high_score_table.h"
#include "testing/files.h"

namespace vorn::random_input {

namespace {

// One count line, then a name line and a score line for each entry.
constexpr std::size_t file_lines = 1 + 2 * high_score_count;
constexpr double best_score = 72;

// The lines of the text, each of which must end with CRLF; a stray CR or LF is a fault.
std::vector<std::string> crlf_lines(const std::string& text, std::vector<std::string>& problems) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Text after the last CRLF does not become a line, so it is reported below but not counted among
  // the lines.
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (start != text.size()) problems.push_back("the file does not end with CRLF");
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (lines[k].find_first_of("\r\n") != std::string::npos)
      problems.push_back("line " + std::to_string(k + 1) + " holds a lone CR or LF");
  return lines;
}

// The line read as a number, if it is one written in the number format.
std::optional<double> number_line(const std::string& line) {
  char* end = nullptr;
  const double value = std::strtod(line.c_str(), &end);
  // strtod alone is too lenient: it takes "37.5" without the blanks, " 12.0 ", exponents and text
  // after the number. Writing the value again and comparing refuses all of these, and isfinite
  // refuses inf and nan.
  if (end == line.c_str() || !std::isfinite(value) || format_number(value) != line)
    return std::nullopt;
  return value;
}

// A player's entry ends with two blanks and the year in parentheses: "Ann  (1999)".
bool names_a_player(std::string line, const std::set<int>& years) {
  if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
    line = line.substr(1, line.size() - 2);  // a name with a comma is kept in quotes
  // The ending "  (1999)" is 8 characters long. The size is tested first, since the subtraction
  // would wrap round on a shorter line.
  if (line.size() < 8 || line.compare(line.size() - 8, 3, "  (") != 0 || line.back() != ')')
    return false;
  const std::string year = line.substr(line.size() - 5, 4);
  // Only digits may reach std::stoi, which throws when it finds no number; four of them cannot
  // overflow.
  if (year.find_first_not_of("0123456789") != std::string::npos) return false;
  return years.contains(std::stoi(year));
}

// Needs all 41 lines to be there; the caller makes sure of it.
void check_entries(const std::vector<std::string>& lines, const FileExpectations& expected,
                   std::vector<std::string>& problems) {
  int players = 0;
  // The score to beat for the first entry is the highest one possible; equal scores may follow
  // each other.
  double above = best_score;
  for (int k = 1; k <= high_score_count; ++k) {
    const std::string& name = lines[2 * k - 1];
    const std::string& score_line = lines[2 * k];
    const std::string where = "entry " + std::to_string(k);
    if (name != filler_name) {
      if (names_a_player(name, expected.years)) {
        ++players;
      } else {
        problems.push_back(where + " has the name \"" + name + "\", neither a player nor a filler");
      }
    }
    const std::optional<double> score = number_line(score_line);
    if (!score) {
      problems.push_back(where + " has the score line \"" + score_line + "\"");
      // An unreadable score leaves the bound alone, so the next entry is measured against the last
      // score that could be read.
      continue;
    }
    if (*score < 0 || *score > best_score || std::fmod(*score * 2, 1.0) != 0)
      problems.push_back(where + " scores " + score_line + ", not a multiple of 0.5 in 0..72");
    if (*score > above) problems.push_back(where + " scores more than the entry above it");
    // The bound moves even after a fault: 10, 40, 12 is reported once, at the 40.
    above = *score;
  }
  // Fewer players than games is no fault, since a game need not enter the table.
  if (players > expected.games)
    problems.push_back(std::to_string(players) + " player entries after " +
                       std::to_string(expected.games) + " games");
}

}  // namespace

std::vector<std::string> high_score_file_problems(const std::filesystem::path& file,
                                                  const FileExpectations& expected) {
  std::vector<std::string> problems;
  const std::optional<std::string> bytes = testing::read_whole_file(file);
  if (!bytes) return {"there is no high-score file"};
  const std::vector<std::string> lines = crlf_lines(*bytes, problems);
  if (lines.size() != file_lines) {
    problems.push_back("the file has " + std::to_string(lines.size()) + " lines, not 41");
    return problems;
  }
  // The count is compared as text, blanks included: three games must give " 3 ".
  if (lines[0] != format_number(expected.games))
    problems.push_back("the count line is \"" + lines[0] + "\" after " +
                       std::to_string(expected.games) + " games");
  check_entries(lines, expected, problems);
  // Read back and written out again, the table must give the very same bytes.
  if (format_high_scores(load_high_scores(file)) != *bytes)
    problems.push_back("the table read back from the file writes different bytes");
  return problems;
}

}  // namespace vorn::random_input
