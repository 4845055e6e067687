// What the console hands the display with each show: the rows it scrolled and whether it
// cleared since the last show, the row ends the wrap made, and the meaning of text whose
// colour alone would tell it. Played on scripted keys and the virtual clock.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/key.h"
#include "testing/scripted_keyboard.h"
#include "testing/scripted_random.h"
#include "testing/virtual_clock.h"

namespace vorn {
namespace {

// Keeps every frame shown.
class KeepsFrames final : public Display {
 public:
  // Stores a copy, so a frame kept here does not change with later writes.
  void show(const Frame& frame) override { frames.push_back(frame); }
  std::vector<Frame> frames;
};

// A console that has cleared its screen and shown it once: every case starts from there.
struct Shown {
  // Members are built in the order they are declared: the clock has to come before the keyboard
  // that takes it, and all four before the console.
  testing::VirtualClock clock;
  testing::ScriptedKeyboard keys{clock};
  testing::ScriptedRandom draws{{}, 0.25};
  KeepsFrames display;
  Console con{keys, clock, draws, display};
  // A new frame counts all its rows as written, and the clear sets its own mark. Showing once
  // hands these facts over, so a case sees what its own steps did.
  Shown() {
    con.clear_screen();
    con.pause();
  }
  // The frame of one more show.
  const Frame& show() {
    // The pause makes the console show its frame. The reference points into the vector and holds
    // until the next show, which may move the frames.
    con.pause();
    return display.frames.back();
  }
};

// One full row of 80 and 20 more on the next.
const std::string long_text(100, 'x');

// Each line ends with a line end, so from row 1 the first 23 take the cursor to row 24 without a
// scroll, and each one after them scrolls once.
void lines(Console& con, int count) {
  for (int n = 1; n <= count; ++n) con.write_line("line " + std::to_string(n));
}

// What the case tables share: a name for the failure message and the writes to play. Each test
// derives its own Case and adds the expected values, hence the inner braces in the tables.
struct Steps {
  const char* what;
  void (*steps)(Console&);  // captures nothing
};

TEST(Frame, SaysHowFarTheRowsScrolledAndWhetherTheScreenWasClearedSinceTheLastShow) {
  struct Case : Steps {
    int scrolled;
    bool cleared;
  };
  const std::vector<Case> cases{
      {{"lines within the text rows", [](Console& con) { lines(con, 23); }}, 0, false},
      {{"30 lines from row 1: the last seven each move the rows up", [](Console& con) {
          lines(con, 30);
        }}, 7, false},
      {{"a row filled on row 24, then a line end: the wrap and the line end", [](Console& con) {
          con.locate(24, 1);
          // The 80th character leaves the wrap waiting. The line end first takes that wrap and
          // then ends the new row, so the rows move twice.
          con.write_line(std::string(80, 'x'));
        }}, 2, false},
      {{"a row filled on row 24 with nothing after it: no scroll yet", [](Console& con) {
          con.locate(24, 1);
          // The same row without a line end: the wrap is still waiting when the frame is shown, so
          // nothing has moved.
          con.write_text(std::string(80, 'x'));
        }}, 0, false},
      {{"scrolls before a clear count for nothing", [](Console& con) {
          lines(con, 30);
          con.clear_screen();
          lines(con, 2);
        }}, 0, true},
      {{"scrolls after a clear count", [](Console& con) {
          con.clear_screen();
          // After the clear the cursor goes to row 24, where all three lines scroll.
          con.locate(24, 1);
          lines(con, 3);
        }}, 3, true},
      {{"a show in between: only what came after it", [](Console& con) {
          lines(con, 30);
          // This show takes the seven scrolls with it. The cursor is still on row 24, so the next
          // line adds one.
          con.pause();
          con.write_line("one more");
        }}, 1, false},
      {{"a typed answer that runs off row 24", [](Console& con) {
          con.locate(24, 1);
          // The prompt's 16 characters and the 70 typed make 86: the wrap scrolls once and the
          // line end after the answer scrolls again.
          con.read_line("Enter your name:", false);
        }}, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shown shown;
    // Queued for every case, though just the typed answer reads it; the others leave it in the
    // keyboard.
    shown.keys.line(std::string(70, 'a'));
    c.steps(shown.con);
    const Frame& frame = shown.show();
    EXPECT_EQ(frame.scrolled, c.scrolled);
    EXPECT_EQ(frame.cleared, c.cleared);
  }
}

// Expects the complete set of wrapped rows, so a mark left behind on another row fails a case as
// surely as a missing one.
TEST(Frame, TellsWhichRowEndsTheWrapMadeAsTheRowsMove) {
  struct Case : Steps {
    std::set<int> wrapped;
  };
  const std::vector<Case> cases{
      {{"a text longer than a row", [](Console& con) { con.write_line(long_text); }}, {1}},
      {{"two rows and a half", [](Console& con) { con.write_line(std::string(200, 'x')); }},
       {1, 2}},
      {{"a row of exactly 80, then a line end: the empty row below is a line's end",
        [](Console& con) { con.write_line(std::string(80, '-')); }}, {1}},
      {{"79 and a line end", [](Console& con) { con.write_line(std::string(79, 'x')); }}, {}},
      {{"wrapped above row 24, then moved up by the line end below", [](Console& con) {
          con.locate(23, 1);
          // Row 23 wraps into row 24, whose line end scrolls; the mark moves with its text from
          // row 23 to row 22.
          con.write_line(long_text);
        }}, {22}},
      {{"the wrap waiting on row 24, taken by the next character", [](Console& con) {
          con.locate(24, 1);
          // The 81st character takes the waiting wrap and scrolls, so the full row and its mark
          // are on row 23 when shown.
          con.write_text(std::string(85, 'x'));
        }}, {23}},
      {{"a wide character that would be cut at column 80 starts the next row",
        [](Console& con) {
          con.locate(5, 1);
          // 79 columns and a character of two would need 81, so the row ends one column early and
          // still counts as wrapped.
          con.write_text(std::string(79, 'x') + "\xe6\xbc\xa2");
        }}, {5}},
      {{"a row written again and ended by a line end", [](Console& con) {
          con.write_line(long_text);
          con.locate(1, 1);
          // Ending row 1 with a line end takes back the mark the long text left, even though the
          // old text on row 2 is not erased.
          con.write_line("short");
        }}, {}},
      {{"a clear forgets them", [](Console& con) {
          con.write_line(long_text);
          con.clear_screen();
        }}, {}},
      {{"an answer typed past the row's end", [](Console& con) {
          con.read_line("Enter your name:", false);
        }}, {1}},
      {{"an answer typed past the row's end, taken back to it and ended there",
        [](Console& con) {
          con.read_line("Enter your name:", false);
          con.locate(10, 1);
          // The answer first wraps from row 10 into row 11. Taking it back to 13 + 71 - 5 = 79
          // columns withdraws row 10's mark, and row 1's from the first answer remains.
          con.read_line("Enter a name:", false);
        }}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shown shown;
    // 70 typed after a prompt of 16 run 6 into the next row; 71 after one of 13 run 4
    // into it, and 5 taken back end the answer at column 79.
    shown.keys.line(std::string(70, 'a'));
    // The keyboard plays its keys in order: the first read_line takes the line of 70, the second
    // these 71, the backspaces and Enter.
    shown.keys.type(std::string(71, 'b'));
    for (int k = 0; k < 5; ++k) shown.keys.press(key::backspace);
    shown.keys.press(key::enter);
    c.steps(shown.con);
    const Frame& frame = shown.show();
    std::set<int> wrapped;
    for (int row = 1; row <= screen_rows; ++row)
      if (frame.wraps(row)) wrapped.insert(row);
    EXPECT_EQ(wrapped, c.wrapped);
  }
}

// The rows written since the last show; every row in a whole game is checked by the random
// runs, which compare each row not named with the show before.
TEST(Frame, SaysWhichRowsWereWrittenSinceTheLastShow) {
  struct Case : Steps {
    std::set<int> written;
  };
  const std::vector<Case> cases{
      {{"nothing", [](Console&) {}}, {}},
      {{"a line on row 3, placed there", [](Console& con) {
          con.locate(3, 1);
          // The line end moves the cursor to row 4 but writes no cell there, so row 3 stands
          // alone.
          con.write_line("three");
        }}, {3}},
      {{"text that wraps into the next row", [](Console& con) {
          con.locate(6, 1);
          con.write_text(long_text);
        }}, {6, 7}},
      {{"a key typed and taken back at a prompt on row 9", [](Console& con) {
          con.locate(9, 1);
          // Typing a and b, taking b back and pressing Enter all touch row 9 alone, although the
          // cursor ends below it.
          con.read_line("Name", false);
        }}, {9}},
      {{"a scroll moves every text row, and row 25 stays", [](Console& con) {
          con.locate(24, 1);
          // The line end scrolls, and every row from 1 to 24 then holds its lower neighbour's
          // cells. That counts as written even where both were blank.
          con.write_line("bottom");
        }}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
      {{"the cursor moved, the colour changed: no cell written", [](Console& con) {
          con.locate(12, 40);
          con.set_colour(Colour::yellow);
        }}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shown shown;
    shown.keys.type("ab");
    shown.keys.press(key::backspace);
    shown.keys.press(key::enter);
    c.steps(shown.con);
    const Frame& frame = shown.show();
    std::set<int> written;
    for (int row = 1; row <= screen_rows; ++row)
      if (frame.was_written(row)) written.insert(row);
    EXPECT_EQ(written, c.written);
  }
}

// A course menu's line for a course held already.
void held_course(Console& con) {
  // Stays set over the three writes below, so they join into one span. Its expected end at column
  // 10 is 3 columns for the number, 2 for the dot and blank, and 5 for Knife.
  con.set_meaning(Meaning::held);
  con.write_number(5);
  con.write_text(". ");
  con.write_line("Knife");
  // Without this, whatever a case writes next would count as held too.
  con.set_meaning(Meaning::none);
}

TEST(Frame, KeepsTheMeaningOfTextWhereItsColourAloneWouldTellIt) {
  using Spans = std::vector<MeaningSpan>;
  constexpr Meaning held = Meaning::held;
  struct Case : Steps {
    Spans spans;
  };
  const std::vector<Case> cases{
      {{"a held course's line", held_course}, {{1, 1, 10, held}}},
      {{"the meaning stays until set again, as a colour does", [](Console& con) {
          con.set_meaning(Meaning::held);
          con.write_line("one");
          con.write_text("two");
        }}, {{1, 1, 3, held}, {2, 1, 3, held}}},
      {{"written over in its middle: the span splits", [](Console& con) {
          held_course(con);
          con.locate(1, 4);
          // The meaning was set back to none, so the X cuts column 4 out of the span 1 to 10 and
          // leaves 1 to 3 and 5 to 10.
          con.write_text("X");
        }}, {{1, 1, 3, held}, {1, 5, 10, held}}},
      {{"wrapped text means it on both rows", [](Console& con) {
          con.locate(1, 75);
          con.set_meaning(Meaning::held);
          // Columns 75 to 80 take six characters and the other 79 go to row 2, one span for each
          // row.
          con.write_text(std::string(85, 'x'));
          con.set_meaning(Meaning::none);
        }}, {{1, 75, 80, held}, {2, 1, 79, held}}},
      {{"it moves up with the rows, and goes with the top row", [](Console& con) {
          held_course(con);
          con.locate(24, 1);
          // The line end on row 24 scrolls: the first course's span leaves with row 1, and the
          // second's moves from row 24 to 23.
          held_course(con);
        }}, {{23, 1, 10, held}}},
      {{"a dash rule is a rule", [](Console& con) {
          con.write_line("Above");
          // The test sets no meaning itself here: dash_rule marks its own 80 cells.
          con.dash_rule(Colour::light_blue, Colour::light_grey);
        }}, {{2, 1, 80, Meaning::rule}}},
      {{"a clear forgets it", [](Console& con) {
          held_course(con);
          con.clear_screen();
        }}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shown shown;
    c.steps(shown.con);
    const Frame& frame = shown.show();
    Spans spans;
    // Collected by row and then by column, so the comparison does not depend on the order in which
    // the frame stores its spans.
    for (int row = 1; row <= screen_rows; ++row)
      for (const MeaningSpan& span : frame.spans_of(row)) spans.push_back(span);
    EXPECT_EQ(spans, c.spans);
  }
}

}  // namespace
}  // namespace vorn
