// The transcript format: what it writes reads back to the same screens, and a changed
// screen is reported at its moment, row and column.
#include <gtest/gtest.h>

#include "console/utf8.h"
#include "replay/transcript.h"

namespace vorn::replay {
namespace {

// A moment whose screen holds `rows` from row 1 down, each in one colour digit.
Moment moment(std::vector<std::string> rows, char colour = '7', int cursor_row = 0) {
  Moment m;
  m.waiting_for = "line \"? \"";
  // Without an explicit cursor row, the cursor stands on the last of the given rows.
  m.row = cursor_row > 0 ? cursor_row : static_cast<int>(rows.size());
  m.column = 3;
  for (int r = 0; r < screen_rows; ++r) {
    // Decoded first so that a letter such as é fills one cell, not one for each of its bytes.
    std::u32string text = decode_utf8(r < static_cast<int>(rows.size()) ? rows[r] : "");
    text.resize(screen_columns, U' ');
    m.screen.text[r] = text;
    m.screen.colours[r] = std::string(screen_columns, '.');
    for (int c = 0; c < screen_columns; ++c)
      if (text[c] != U' ') m.screen.colours[r][c] = colour;
  }
  return m;
}

// The next screen after `m` when `count` more rows were written below its cursor.
Moment scrolled(Moment m, int count) {
  // The cursor and the rows below the text area stay as they were; the rows freed at the bottom
  // become blank.
  for (int r = 0; r < text_rows; ++r) {
    m.screen.text[r] = r + count < text_rows ? m.screen.text[r + count]
                                             : std::u32string(screen_columns, U' ');
    m.screen.colours[r] = r + count < text_rows ? m.screen.colours[r + count]
                                                : std::string(screen_columns, '.');
  }
  return m;
}

TEST(RecordedGameTranscript, ReadsBackWhatItWrites) {
  Transcript t;
  std::vector<std::string> rows;
  // The é makes byte and cell counts differ, which would show a mix-up of the two in the row
  // width.
  for (int r = 1; r <= 24; ++r) rows.push_back("row " + std::to_string(r) + " é");
  t.moments.push_back(moment(rows));
  Moment next = scrolled(t.moments.back(), 3);
  // After a scroll by 3 this is the one row left to list. Its two alternating colours force the
  // digit-per-cell form of the colour line.
  next.screen.text[23].replace(0, 4, U"new!");
  next.screen.colours[23].replace(0, 4, "4c4c");
  next.screen.border = 14;
  t.moments.push_back(next);
  // Its single written row costs one listing after a clear, and no scroll does better, so the tie
  // gives "clear". The border falls from 14 to 0 and has to be written although 0 is the default.
  t.moments.push_back(moment({"", "after a clear"}, 'd'));
  t.moments.back().waiting_for = "space";
  // Covers a literal '<', a control byte and an end without a line break, whose added newline must
  // vanish again on reading.
  t.high_scores = std::string(" 1 \r\nTester  (2026)\r\n<odd> \x1a\r\n 2 ");

  const std::string text = write_transcript(t);
  EXPECT_NE(text.find("@2 at 24,3 scroll 3 border 14 waits for line \"? \""), std::string::npos)
      << text;
  EXPECT_NE(text.find("@3 at 2,3 clear border 0 waits for space"), std::string::npos) << text;
  EXPECT_NE(text.find("  :4c4c"), std::string::npos) << "a row of several colours";
  EXPECT_NE(text.find("<CR><LF>\nTester  (2026)<CR><LF>\n<3C>odd> <1A><CR><LF>\n 2 \n"),
            std::string::npos)
      << text;
  const Transcript back = parse_transcript(text);
  ASSERT_EQ(back.moments.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.moments[i].screen, t.moments[i].screen) << "moment " << i + 1;
    EXPECT_EQ(back.moments[i].waiting_for, t.moments[i].waiting_for);
    EXPECT_EQ(back.moments[i].row, t.moments[i].row);
  }
  EXPECT_EQ(back.high_scores, t.high_scores);
  // Also checks the cursor column, which the loop above leaves out.
  EXPECT_EQ(describe_difference(t, back).text, "");
  EXPECT_EQ(parse_transcript("== RORUDO.HST missing\n").high_scores, std::nullopt);
  // The second line is neither a heading, a row with '|' in third place, nor an indented colour
  // line.
  EXPECT_THROW(parse_transcript("@1 at 1,1 waits for space\nnonsense\n"), std::runtime_error);
}

TEST(RecordedGameTranscript, ADifferenceNamesItsMomentRowAndColumn) {
  Transcript expected, actual;
  expected.moments = {moment({"same"}), moment({"same", "Ann is not able to do anything."})};
  actual = expected;
  // Indexes count from 0 and the report from 1, so [1][0] must come out as row 2, column 1.
  actual.moments[1].screen.text[1][0] = U'B';
  const Difference text_change = describe_difference(expected, actual);
  EXPECT_EQ(text_change.moment, 2u);
  EXPECT_NE(text_change.text.find("moment 2 of 2"), std::string::npos) << text_change.text;
  EXPECT_NE(text_change.text.find("row 2\n"), std::string::npos) << text_change.text;
  EXPECT_NE(text_change.text.find("^ column 1"), std::string::npos) << text_change.text;

  actual = expected;
  // The text stays equal here, so the report has to fall through to the colours; index 5 is column
  // 6.
  actual.moments[1].screen.colours[1][5] = '4';
  const Difference colour_change = describe_difference(expected, actual);
  EXPECT_NE(colour_change.text.find("colours expected"), std::string::npos);
  EXPECT_NE(colour_change.text.find("^ column 6"), std::string::npos) << colour_change.text;

  actual = expected;
  // The one moment left matches its partner, so the count is what differs.
  actual.moments.pop_back();
  EXPECT_NE(describe_difference(expected, actual).text.find("waited 1 times"), std::string::npos);

  actual = expected;
  // The moments are equal again, which lets the comparison reach the file. The line is shown in
  // its escaped form.
  expected.high_scores = " 1 \r\n";
  actual.high_scores = " 2 \r\n";
  EXPECT_NE(describe_difference(expected, actual).text.find("actual   | 2 <CR><LF>|"),
            std::string::npos);
}

}  // namespace
}  // namespace vorn::replay
