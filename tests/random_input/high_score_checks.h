#pragma once
// What the high-score file must look like after a run of random games.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vorn::random_input {

struct FileExpectations {
  int games = 0;             // games played into a file that did not exist before
  std::set<int> years;       // the years a game may have been played in
};

// Every way the file breaks its format, one text each; empty when it is sound: 41 lines
// each ended by CRLF, the count, names of players or fillers, scores in the number format
// that are multiples of 0.5 in 0..72 in descending order, and a table that reads back to
// the same bytes.
std::vector<std::string> high_score_file_problems(const std::filesystem::path& file,
                                                  const FileExpectations& expected);

}  // namespace vorn::random_input
