// The term: the examiner's first choice, the day loop with its exams, and later choices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "school/party.h"
#include "school/term.h"
#include "testing/rig.h"
#include "testing/screen_checks.h"

namespace vorn {
namespace {

using namespace testing;

// The references point into rig, so rig has to be declared before them.
struct Term : ::testing::Test {
  testing::GameRig rig;
  GameState& state = rig.state();
  Adventurer& ann_record = state.party[ann];
  const Screen& screen = rig.screen();

  // Clearing the screen puts the cursor on row 1, so the row numbers in the tests count from the
  // first line that choose_course prints.
  void SetUp() override {
    load_catalogue(rig.game);
    rig.console.clear_screen();
  }

  // Everyone but Ann has finished, so only Ann's exams and choices show.
  void only_ann_studies(int first_course, int physique) {
    // With no current course and training over, choose_course returns for these five before it
    // prints or reads anything.
    for (int a = 2; a <= party_size; ++a) state.party[a].training_over = true;
    ann_record.current_course = first_course;
    ann_record.physique = physique;
  }

  int rows_reading(std::string_view text) const {
    int count = 0;
    for (int row = 1; row <= screen_rows; ++row)
      if (row_is(screen, row, text)) ++count;
    return count;
  }
};

TEST_F(Term, TheExaminerListsTheCoursesAndAsksEachAdventurer) {
  // Only one reply is scripted, so the run stops at the second prompt and the screen can be
  // checked as it stood there.
  rig.keys.line("5");
  EXPECT_THROW(first_course_choice(rig.game), InputClosed);  // waiting for Bob's reply

  const std::string examiner = "EXAMINER: Right you lot-choose which course you want to do first.";
  EXPECT_TRUE(row_is(screen, 8, ""));
  EXPECT_TRUE(row_is(screen, 9, examiner));
  EXPECT_TRUE(colours_are(screen, 9, paint(examiner, '6')));
  EXPECT_TRUE(row_is(screen, 10, ""));
  // write_number leaves a space on each side of the number, hence the two spaces before it and the
  // one before the dash.
  const char* lines[] = {"Course  1 - Magic Code", "Course  2 - Super Strength",
                         "Course  3 - Invisible",  "Course  4 - Floating",
                         "Course  5 - Knife",      "Course  6 - Wheel of Fire",
                         "Course  7 - Lock Pick",  "Course  8 - Incantation"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(row_is(screen, 11 + i, lines[i]));
    EXPECT_TRUE(colours_are(screen, 11 + i, paint(lines[i], 'c')));
  }
  EXPECT_TRUE(row_is(screen, 19, ""));
  EXPECT_TRUE(row_is(screen, 20, "Ann ready to go. Which course?"));
  EXPECT_TRUE(colours_are(screen, 20, paint("Ann ready to go. Which course?", '7')));
  EXPECT_TRUE(row_is(screen, 21, "? 5"));
  EXPECT_TRUE(colours_are(screen, 21, paint("? 5", '7')));
  EXPECT_TRUE(row_is(screen, 22, "Bob ready to go. Which course?"));
  EXPECT_TRUE(row_is(screen, 23, "? "));
  EXPECT_EQ(ann_record.current_course, knife);
  EXPECT_EQ(ann_record.days_on_course, 0);
}

// Nine replies serve six adventurers: 0.6 and 8.4 are refused before Ann's 1.5 becomes 2, Bob's
// 2.5 also becomes 2, Cy's 7.6 becomes 8, and Dee's "abc" is refused before her 4.
TEST_F(Term, EveryAdventurerGetsHisFirstCourse) {
  for (const char* reply : {"0.6", "8.4", "1.5", "2.5", "7.6", "abc", "4", "5", "3"})
    rig.keys.line(reply);
  first_course_choice(rig.game);
  EXPECT_EQ(rig.keys.keys_left(), 0u);
  // The party is counted from 1, so entry 0 only fills the place.
  const int expected[] = {0, super_strength, super_strength, incantation,
                          floating, knife, invisible};
  for (int a = 1; a <= party_size; ++a) {
    EXPECT_EQ(state.party[a].current_course, expected[a]) << state.party[a].name;
    EXPECT_EQ(state.party[a].days_on_course, 0) << state.party[a].name;
  }
}

struct Replies {
  std::vector<std::string> typed;  // the refused ones first, the accepted one last
  int course;
};

// Halves go to the even neighbour, so 1.5 and 2.5 both give 2 and 6.5 gives 6. The range test sees
// the unrounded value, so 0.5 and 8.5 are refused, and 1.49 is then taken as 1.
TEST_F(Term, CourseRepliesAreRangeTestedAsTypedThenRoundedHalfToEven) {
  const Replies rows[] = {
      {{"1.5"}, super_strength},
      {{"2.5"}, super_strength},
      {{"7.6"}, incantation},
      {{"0.6", "8.4", "1"}, magic_code},
      {{"abc", "", "0", "8"}, incantation},
      {{"8.5", "0.5", "1.49"}, magic_code},
      {{"-2", "9", "6.5"}, wheel_of_fire},
      {{"3,4"}, invisible},
  };
  // Day 5 is well before the cut-off, so choose_course shows the list instead of the message that
  // time is up.
  state.day = 5;
  for (const Replies& row : rows) {
    SCOPED_TRACE("last reply " + row.typed.back());
    rig.console.clear_screen();
    // The first two rows expect the same course, so a value left over from one could hide a
    // failure in the next.
    ann_record.current_course = 0;
    for (const std::string& reply : row.typed) rig.keys.line(reply);

    choose_course(rig.game, ann);

    EXPECT_EQ(ann_record.current_course, row.course);
    // Refused replies are asked again with no message: one "? " row per reply.
    const int first_reply_row = 11;
    // Row 11 comes after one empty row, the question on row 2 and the eight courses on rows 3 to
    // 10.
    for (std::size_t i = 0; i < row.typed.size(); ++i)
      EXPECT_TRUE(row_is(screen, first_reply_row + static_cast<int>(i), "? " + row.typed[i]));
    EXPECT_EQ(rig.console.row(), first_reply_row + static_cast<int>(row.typed.size()));
  }
}

TEST_F(Term, HughsMenuMarksTheCoursesHeldAndRefusesThemWithoutListingAgain) {
  rig.grant(ann, {floating, knife});
  state.day = 7;
  // Starting from 4 makes the reset to 0 visible when the new course is accepted.
  ann_record.days_on_course = 4;
  // Floating and Knife are held, so 4 and 5 are refused and 6 ends the loop. Each refusal takes
  // two rows, the reply and the answer to it, which puts the accepted reply on row 15.
  rig.keys.line("4").line("5").line("6");

  choose_course(rig.game, ann);

  EXPECT_TRUE(row_is(screen, 1, ""));
  EXPECT_TRUE(row_is(screen, 2, "HUGH: What course should Ann study?"));
  EXPECT_TRUE(colours_are(screen, 2, paint("HUGH: What course should Ann study?", '9')));
  const char* lines[] = {" 1 . Magic Code", " 2 . Super Strength", " 3 . Invisible",
                         " 4 . Floating",   " 5 . Knife",          " 6 . Wheel of Fire",
                         " 7 . Lock Pick",  " 8 . Incantation"};
  // Held is told beside the colour, over the course's whole line and nowhere else.
  const Frame& frame = rig.console.frame();
  // Course c stands on row 2 + c. Columns count from 1 and the last one is included, so the held
  // line " 5 . Knife" gives one span from 1 to 10, and a course not held must give none.
  for (int c = 1; c <= course_total; ++c) {
    EXPECT_TRUE(row_is(screen, 2 + c, lines[c - 1]));
    const bool held = c == floating || c == knife;
    EXPECT_TRUE(colours_are(screen, 2 + c, paint(lines[c - 1], held ? '4' : 'c')));
    std::vector<MeaningSpan> spans;
    const int end = static_cast<int>(std::string_view(lines[c - 1]).size());
    if (held) spans.push_back({.row = 2 + c, .first = 1, .last = end, .meaning = Meaning::held});
    EXPECT_EQ(frame.spans_of(2 + c), spans) << lines[c - 1];
  }
  EXPECT_EQ(frame.meanings.size(), 2u) << "the replies and the refusals mean nothing more";
  // Checks that the meaning was reset after the list; otherwise later text could still be marked
  // as held.
  EXPECT_EQ(rig.console.meaning(), Meaning::none);
  EXPECT_TRUE(row_is(screen, 11, "? 4"));
  EXPECT_TRUE(row_is(screen, 12, "Ann: I can already do THAT."));
  EXPECT_TRUE(colours_are(screen, 12, paint("Ann: I can already do THAT.", '7')));
  EXPECT_TRUE(row_is(screen, 13, "? 5"));
  EXPECT_TRUE(row_is(screen, 14, "Ann: I can already do THAT."));
  EXPECT_TRUE(row_is(screen, 15, "? 6"));
  EXPECT_EQ(rig.console.row(), 16);
  EXPECT_EQ(ann_record.current_course, wheel_of_fire);
  EXPECT_EQ(ann_record.days_on_course, 0);
}

struct TimeLeft {
  int day;
  bool holds_knife;
  bool no_more_time;
};

// The rows stand on both sides of each limit: Knife makes no difference on day 17, decides the
// matter on day 18 and no longer counts from day 19.
TEST_F(Term, NoMoreTimeFromDay19OrFromDay18WithKnife) {
  const TimeLeft rows[] = {
      {17, true, false}, {18, false, false}, {18, true, true}, {19, false, true}, {20, true, true},
  };
  const std::string message = "HUGH: There is no more time for Ann to train.";
  for (const TimeLeft& row : rows) {
    SCOPED_TRACE(::testing::Message() << "day " << row.day
                                      << (row.holds_knife ? " with" : " without") << " Knife");
    rig.console.clear_screen();
    // Qualifications carry over between rows, and the Knife granted for day 17 would spoil the day
    // 18 row that must be without it.
    state.qualifications = {};
    if (row.holds_knife) rig.grant(ann, {knife});
    // Once set, training_over makes choose_course return at once, so it has to be cleared before
    // the next row.
    ann_record.training_over = false;
    ann_record.current_course = 0;
    state.day = row.day;
    // Either way exactly one reply is used: an empty one for "Press Enter", or course 1 for the
    // list.
    rig.keys.line(row.no_more_time ? "" : "1");

    choose_course(rig.game, ann);

    EXPECT_EQ(ann_record.training_over, row.no_more_time);
    if (row.no_more_time) {
      EXPECT_TRUE(row_is(screen, 2, message));
      EXPECT_TRUE(colours_are(screen, 2, paint(message, '9')));
      EXPECT_TRUE(row_is(screen, 3, ""));
      EXPECT_TRUE(row_is(screen, 4, "Press Enter"));
      EXPECT_TRUE(colours_are(screen, 4, paint("Press Enter", '7')));
      EXPECT_EQ(rig.console.row(), 5);  // and no course list
      EXPECT_EQ(ann_record.current_course, 0);
      // The message is given once; later days pass in silence, with no key asked for.
      state.day = 20;
      // No reply is left in the script, so a second wait for Enter would throw InputClosed here.
      choose_course(rig.game, ann);
      EXPECT_EQ(rig.console.row(), 5);
    } else {
      EXPECT_TRUE(row_is(screen, 2, "HUGH: What course should Ann study?"));
      // Row 7 is Knife's line, five below the question on row 2.
      EXPECT_TRUE(colours_are(screen, 7, paint(" 5 . Knife", row.holds_knife ? '4' : 'c')));
      EXPECT_EQ(ann_record.current_course, magic_code);
    }
  }
}

// The count reaches Knife's two days on day 2. Physique 5 is too low for the physical test, and
// the failed exam still leaves Ann without a course, so Hugh's question follows on the same
// screen.
TEST_F(Term, KnifeChosenFirstIsExaminedOnDay2UnderHughsHeader) {
  only_ann_studies(knife, 5);
  EXPECT_THROW(run_term(rig.game), InputClosed);  // Ann's next choice waits for a reply

  EXPECT_EQ(state.day, 2);
  EXPECT_TRUE(row_is(screen, 1, ""));
  EXPECT_TRUE(row_is(screen, 2, "HUGH: Day  2  out of 20."));
  EXPECT_TRUE(colours_are(screen, 2, paint("HUGH: Day  2  out of 20.", '9')));
  EXPECT_TRUE(row_is(screen, 3, "Ann about to take his Knife exam!"));
  EXPECT_TRUE(colours_are(screen, 3, paint("Ann about to take his Knife exam!", '9')));
  EXPECT_TRUE(row_is(screen, 4, ""));
  EXPECT_TRUE(row_is(screen, 5, "EXAMINER: Start!!"));
  EXPECT_TRUE(row_is(screen, 7, "Failed at Physical! "));
  EXPECT_TRUE(row_is(screen, 11, ""));
  EXPECT_TRUE(row_is(screen, 12, "HUGH: What course should Ann study?"));
  EXPECT_EQ(rig.draws.draws_taken(), 2u);
}

// One scripted term for Ann alone, with what must be true when run_term returns.
struct TermRun {
  const char* story;
  int physique;
  int first_course;
  std::vector<std::string> replies;  // course choices; "" answers "Press Enter"
  int exams;
  int last_exam_day;
  bool out_of_time;
  int final_course;
  int final_days_on_course;
};

TEST_F(Term, TwentyDaysOfExamsAndChoices) {
  // The days follow from the course lengths. In the first run Knife ends on day 2, Incantation on
  // day 8, Magic Code on day 12 and Invisible on day 17; the second Incantation then gets only
  // days 18, 19 and 20 of the six it needs, hence a final count of 3. In the last run Incantation
  // is sat on days 6, 12 and 18, and Knife, chosen on day 18, is sat on day 20.
  const TermRun runs[] = {
      {.story = "Incantation chosen on day 17 is never examined",
       .physique = 5, .first_course = knife, .replies = {"8", "1", "3", "8"},
       .exams = 4, .last_exam_day = 17, .out_of_time = false,
       .final_course = incantation, .final_days_on_course = 3},
      {.story = "Knife passed on day 18 leaves no time",
       .physique = 6, .first_course = incantation, .replies = {"8", "1", "5", ""},
       .exams = 4, .last_exam_day = 18, .out_of_time = true,
       .final_course = 0, .final_days_on_course = 4},
      {.story = "an exam on day 19 is followed by the message alone",
       .physique = 5, .first_course = invisible, .replies = {"4", "7", "6", "2", ""},
       .exams = 5, .last_exam_day = 19, .out_of_time = true,
       .final_course = 0, .final_days_on_course = 4},
      {.story = "without Knife on day 18 the list is shown; Knife is examined on day 20",
       .physique = 6, .first_course = incantation, .replies = {"8", "8", "5", ""},
       .exams = 4, .last_exam_day = 20, .out_of_time = true,
       .final_course = 0, .final_days_on_course = 2},
  };
  const std::string message = "HUGH: There is no more time for Ann to train.";
  for (const TermRun& run : runs) {
    SCOPED_TRACE(run.story);
    // A new rig for each run keeps qualifications, draws and unread replies from reaching the next
    // one.
    testing::GameRig fresh;
    load_catalogue(fresh.game);
    GameState& s = fresh.state();
    for (int a = 2; a <= party_size; ++a) s.party[a].training_over = true;
    s.party[ann].current_course = run.first_course;
    s.party[ann].physique = run.physique;
    for (const std::string& reply : run.replies) fresh.keys.line(reply);

    run_term(fresh.game);

    const Screen& shown = fresh.screen();
    EXPECT_EQ(fresh.keys.keys_left(), 0u);
    // Each exam takes two draws, so the number of draws tells how many exams were held.
    EXPECT_EQ(fresh.draws.draws_taken(), 2u * static_cast<unsigned>(run.exams));
    // Only announce_exam clears the screen during the term, so the header still on row 2 belongs
    // to the last exam.
    EXPECT_TRUE(row_is(shown, 2, "HUGH: Day  " + std::to_string(run.last_exam_day) +
                                     "  out of 20."));
    EXPECT_EQ(s.party[ann].training_over, run.out_of_time);
    EXPECT_EQ(s.party[ann].current_course, run.final_course);
    // The count is not reset by an exam, only by a new choice. After Knife on day 18 it stands at
    // 2 and goes on through days 19 and 20 to 4.
    EXPECT_EQ(s.party[ann].days_on_course, run.final_days_on_course);
    EXPECT_EQ(s.party[bob].days_on_course, 20);  // counted for everyone, finished or not
    // Screen rows start at 1, so 0 means the message was not found. Its row is searched for
    // because it depends on how many lines the exam report took.
    int message_row = 0;
    for (int row = 1; row <= screen_rows; ++row)
      if (row_is(shown, row, message)) message_row = row;
    if (run.out_of_time) {
      ASSERT_NE(message_row, 0) << testing::dump(shown);
      // Nothing follows the wait: no course list, no second message.
      EXPECT_TRUE(row_is(shown, message_row + 2, "Press Enter"));
      EXPECT_EQ(fresh.console.row(), message_row + 3);
    } else {
      EXPECT_EQ(message_row, 0);
    }
  }
}

}  // namespace
}  // namespace vorn
