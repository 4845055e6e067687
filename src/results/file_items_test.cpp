// The items of the high-score file: where each one ends and what the next one sees.
#include <gtest/gtest.h>

#include <limits>
#include <string_view>

#include "results/file_items.h"

namespace vorn {
namespace {

struct NumberCase {
  std::string_view text;
  float value;
  std::string_view next_text;  // the text item that follows
};

TEST(FileItems, ANumberEndsAtABlankCommaOrLineEndAndTakesItsSeparator) {
  constexpr NumberCase rows[] = {
      {" 37.5 \r\nAnn", 37.5f, "Ann"},
      {" 0 \r\nAnn", 0, "Ann"},
      {"-1.5 \r\nAnn", -1.5f, "Ann"},
      {" .5 \r\nAnn", 0.5f, "Ann"},
      {"\r\nAnn", 0, "Ann"},             // an empty line reads as 0
      {"abc\r\nAnn", 0, "Ann"},          // so does text that is no number
      {"12,5\r\n", 12, "5"},             // the comma ends the item; the 5 is next
      {" 3 4\r\nAnn", 3, "4"},           // a blank ends it; the rest of the line is next
      {" 7 \t ,Ann", 7, "Ann"},          // blanks and tabs up to the comma
      {" 7 \rAnn", 7, "Ann"},            // a carriage return without its line feed
      {" 7 \nAnn", 7, "Ann"},            // a line feed without its carriage return
      {"7\nAnn\n", 7, "Ann"},            // straight after the digits
      {"7\rAnn\r", 7, "Ann"},
      {" 7 \r\n\r\nAnn", 7, ""},         // only one line end is taken
      {" 7 \n\nAnn", 7, ""},
      {" 7 \n\r\nAnn", 7, ""},           // a line feed, then an empty line
      {" 1e39 \r\nAnn", std::numeric_limits<float>::max(), "Ann"},  // held within range
      {"-1e999 \r\nAnn", std::numeric_limits<float>::lowest(), "Ann"},
  };
  for (const NumberCase& row : rows) {
    SCOPED_TRACE(::testing::Message() << '"' << row.text << '"');
    FileItems items(row.text);
    EXPECT_EQ(items.number_item(), row.value);
    EXPECT_EQ(items.text_item(), std::string(row.next_text));
  }
}

struct TextCase {
  std::string_view text;
  std::string_view item;
  std::optional<float> next_number;  // the number item that follows, nothing at the end
};

TEST(FileItems, ATextRunsToACommaOrLineEndOrBetweenQuotes) {
  const TextCase rows[] = {
      {"Ann  (2026)\r\n 5 ", "Ann  (2026)", 5},
      {"   Ann  \r\n 5 ", "Ann  ", 5},                 // leading blanks go, trailing stay
      {"Smith, John\r\n 5 ", "Smith", 0},              // " John" is read as the number
      {"\"Smith, John  (2026)\"\r\n 5 ", "Smith, John  (2026)", 5},
      {"  \"Ann\"  \r\n 5 ", "Ann", 5},
      {"\"Ann\" junk\r\n 5 ", "Ann", 5},               // after the closing quote up to the line end
      {"A\tnn\t\r\n 5 ", "Ann", 5},                    // tabs are dropped
      {"\r\n 5 ", "", 5},
      {"Ann\r 5 ", "Ann", 5},
      {"Ann  (2026)\n 5 \n", "Ann  (2026)", 5},
      {"\n 5 ", "", 5},
      {"\"Ann, Bob\"\n 5 ", "Ann, Bob", 5},
      {"\"Ann\" junk\n 5 ", "Ann", 5},
      {"\"Two\nlines\"\n 5 ", "Two", 0},            // a quote ends with its line
      {"\"open\r\n 5 ", "open", 5},                  // so one left open costs no more
      {"\"open\r 5 ", "open", 5},
      {"\"open", "open", std::nullopt},
      {"Ann", "Ann", std::nullopt},
  };
  for (const TextCase& row : rows) {
    SCOPED_TRACE(::testing::Message() << '"' << row.text << '"');
    FileItems items(row.text);
    EXPECT_EQ(items.text_item(), std::string(row.item));
    EXPECT_EQ(items.number_item(), row.next_number);
  }
}

TEST(FileItems, CharacterTwentySixEndsTheText) {
  FileItems items(" 5 \x1a 6 \r\nAnn\r\n");
  EXPECT_EQ(items.number_item(), 5);
  EXPECT_TRUE(items.at_end());
  EXPECT_EQ(items.text_item(), std::nullopt);
  EXPECT_EQ(items.number_item(), std::nullopt);

  FileItems inside_a_name("An\x1an\r\n 5 ");
  EXPECT_EQ(inside_a_name.text_item(), "An");
  EXPECT_EQ(inside_a_name.number_item(), std::nullopt);
}

TEST(FileItems, NothingIsReadPastTheEnd) {
  FileItems empty("");
  EXPECT_EQ(empty.number_item(), std::nullopt);
  EXPECT_EQ(empty.text_item(), std::nullopt);

  FileItems blanks("   ");
  EXPECT_EQ(blanks.number_item(), 0);  // the item began before the end
  EXPECT_EQ(blanks.text_item(), std::nullopt);
}

}  // namespace
}  // namespace vorn
