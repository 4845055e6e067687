// The lines the game takes of the high-score file: every line end kept as one, an over-long
// line emptied, and nothing past the table's lines or character 26.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "results/table_lines.h"

namespace vorn {
namespace {

std::string taken(std::string_view file, std::size_t cap, std::size_t piece) {
  TableLines lines(cap);
  for (std::size_t at = 0; at < file.size() && lines.add(file.substr(at, piece)); at += piece) {
  }
  return std::move(lines).text();
}

TEST(TableLines, EachLineIsKeptWholeOrEmptiedAndEndsOnce) {
  const struct {
    std::string_view what;
    std::string_view file;
    std::string_view text;  // with a cap of 4 bytes a line
  } rows[] = {
      {"line ends of every kind", "1\r\nAnn\n2\rBo", "1\r\nAnn\r\n2\r\nBo"},
      {"a line over the cap", "1\r\nAnnabel\r\n2\r\n", "1\r\n\r\n2\r\n"},
      {"a line as long as the cap", "Anna\r\n", "Anna\r\n"},
      {"a last line over the cap, without an end", "1\r\nAnnabel", "1\r\n"},
      // Emptied, the line must not join a lone CR before it and a lone LF after it.
      {"a line over the cap between a lone CR and a lone LF", "\"\"\rAnnabel\n 5 ",
       "\"\"\r\n\r\n 5 "},
      {"character 26 ends it", "1\r\nAn\x1an\r\n2\r\n", "1\r\nAn\x1a"},
  };
  for (const auto& row : rows) {
    for (const std::size_t piece : {1ul, 2ul, 3ul, row.file.size()}) {
      SCOPED_TRACE(std::string(row.what) + ", in pieces of " + std::to_string(piece));
      EXPECT_EQ(taken(row.file, 4, piece), row.text);
    }
  }
}

TEST(TableLines, NothingPastTheTablesLinesIsTaken) {
  std::string file;
  for (int line = 1; line <= high_score_lines + 3; ++line) file += std::to_string(line) + "\n";
  std::string text;
  for (int line = 1; line <= high_score_lines; ++line) text += std::to_string(line) + "\r\n";
  TableLines lines;
  EXPECT_FALSE(lines.add(file)) << "it asks for more once it has the table's lines";
  EXPECT_EQ(std::move(lines).text(), text);
}

}  // namespace
}  // namespace vorn
