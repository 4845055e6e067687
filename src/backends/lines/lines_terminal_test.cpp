// The line mode on the in-memory screen model: a console writing to it over pipes, the
// test typing into one and reading the lines from the other, pauses on a virtual clock.
#include "backends/lines/lines_terminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "console/console.h"
#include "console/fixed_screens.h"
#include "console/system_clock.h"
#include "game/version.h"
#include "testing/keeps_questions.h"
#include "testing/scripted_random.h"
#include "testing/virtual_clock.h"

namespace vorn::lines {
namespace {

// Keys and shows go to the line mode's terminal; pauses pass on the virtual clock.
class PausesOnClock final : public Keyboard {
 public:
  PausesOnClock(LinesTerminal& terminal, testing::VirtualClock& clock)
      : terminal_(terminal), clock_(clock) {}
  std::optional<Key> next_key() override { return terminal_.next_key(); }
  void wait_for_key(double seconds) override { terminal_.wait_for_key(seconds); }
  // Only sleeps are virtual; wait_for_key still reaches the terminal, so the end of input is met
  // there as in a real game.
  void sleep(double seconds) override { clock_.advance(seconds); }

 private:
  LinesTerminal& terminal_;
  testing::VirtualClock& clock_;
};

// A console on the line mode's terminal over two pipes: the test types into one and reads
// the lines from the other.
class OnPipes {
 public:
  explicit OnPipes(bool echoed = true) {
    EXPECT_EQ(pipe(keys_), 0);
    EXPECT_EQ(pipe(text_), 0);
    // The write end is still open when play() reads the text, so a blocking read would hang once
    // the pipe is empty; this one fails instead and ends the loop.
    fcntl(text_[0], F_SETFL, fcntl(text_[0], F_GETFL) | O_NONBLOCK);
    // `echoed` is only what the terminal is told. A pipe echoes nothing, so the typed answers are
    // missing from the text read back in either mode.
    terminal_ = std::make_unique<LinesTerminal>(LinesSetup{keys_[0], text_[1], echoed});
    keyboard_ = std::make_unique<PausesOnClock>(*terminal_, clock_);
    console_ = std::make_unique<Console>(*keyboard_, clock_, draws_, *terminal_);
  }
  ~OnPipes() {
    for (int fd : {keys_[0], keys_[1], text_[0], text_[1]})
      if (fd >= 0) close(fd);
  }
  OnPipes(const OnPipes&) = delete;
  OnPipes& operator=(const OnPipes&) = delete;

  // Types the bytes, ends the input, and runs the steps until they end or ask for more.
  // Returns every byte written, the end of the output included.
  std::string play(std::string_view typed, const std::function<void(Console&)>& steps) {
    // All the input goes in before the steps run, and the output is read only after them, so both
    // must fit in a pipe's buffer or a write would block for good.
    EXPECT_EQ(write(keys_[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    // With its only writer closed, the pipe reports the end of input after the last typed byte.
    // The -1 keeps the destructor from closing the descriptor again.
    close(keys_[1]);
    keys_[1] = -1;
    try {
      steps(*console_);
    } catch (const InputClosed&) {
    }
    // Taken down in the reverse order of building, since each was built on the next. The
    // terminal's destructor writes the last line end, so it must run before the text is read. With
    // the console gone, an object can play only once.
    console_.reset();
    keyboard_.reset();
    terminal_.reset();
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(text_[0], buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<std::size_t>(n));
    return text;
  }

 private:
  int keys_[2] = {-1, -1};
  int text_[2] = {-1, -1};
  testing::VirtualClock clock_;
  testing::ScriptedRandom draws_;
  std::unique_ptr<LinesTerminal> terminal_;
  std::unique_ptr<PausesOnClock> keyboard_;
  std::unique_ptr<Console> console_;
};

class LinesOnPipes : public ::testing::Test {
 protected:
  // The cases type and expect UTF-8. Where the system has no C.UTF-8, the locale of the
  // environment is tried.
  void SetUp() override {
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) std::setlocale(LC_ALL, "");
  }
  // The locale belongs to the whole process, so it goes back to "C", the one a C program starts
  // in, for the tests that follow.
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

// One run from a fresh screen: `typed` is the whole input and `lines` the whole output, compared
// byte for byte, line ends included.
struct LinesCase {
  const char* what;
  std::string_view typed;
  std::function<void(Console&)> steps;
  std::string lines;
};

// 115 characters, so it can't fit in one row of 80 and has to wrap.
const std::string long_text =
    "MERLIN: Ah hello! I'm so glad you've come! An evil person has captured the Princess "
    "and plots to destroy the world!";

// Writes the lines to the console; the overload below builds the text expected for the same range.
void numbered_lines(Console& con, int first, int last) {
  for (int n = first; n <= last; ++n) con.write_line("line " + std::to_string(n));
}

std::string numbered_lines(int first, int last) {
  std::string all;
  for (int n = first; n <= last; ++n) all += "line " + std::to_string(n) + "\n";
  return all;
}

// A menu line as the course menu writes it, held or not.
void course(Console& con, int number, std::string_view name, bool held) {
  // The number and the dot are inside the held span too, yet the words come once, after the span's
  // last character. The meaning is set back afterwards so that what is written next isn't held as
  // well.
  con.set_meaning(held ? Meaning::held : Meaning::none);
  con.write_number(number);
  con.write_text(". ");
  con.write_line(name);
  con.set_meaning(Meaning::none);
}

TEST_F(LinesOnPipes, TheScreensComeAsLinesInTheOrderTheyAppear) {
  const std::vector<LinesCase> cases{
      {"a text longer than a row is one line; a row filled to its end goes on in the next",
       "",
       [](Console& con) {
         con.write_line(long_text);
         // These dashes are plain text with no rule meaning, so they come out as they are.
         con.write_line(std::string(80, '-'));
         con.write_line("next");
         con.pause();
       },
       long_text + "\n" + std::string(80, '-') + "\nnext\n"},
      {"blanks before text and empty rows between stay; blanks after it go", "",
       [](Console& con) {
         // Text from column 22 on has 21 blanks before it, which pad_to writes when the first
         // character is put. The three blanks after the title are never put, as blank cells are
         // passed over.
         con.tab_to(22);
         con.write_line("Wizard Hugh's School of Magic   ");
         // Leaves an empty row: from the title to "Day" is two rows down, so go_to_row writes two
         // line ends.
         con.end_line();
         con.write_text("Day ");
         con.write_number(3);
         con.write_line(" out of 20.");
         con.pause();
       },
       std::string(21, ' ') + "Wizard Hugh's School of Magic\n\nDay  3  out of 20.\n"},
      {"text scrolled up goes on where it was", "",
       [](Console& con) {
         for (int n = 1; n <= 40; ++n) {
           con.write_line("line " + std::to_string(n));
           if (n % 7 == 0) con.pause();
         }
         con.pause();
       },
       numbered_lines(1, 40)},
      {"a scroll of more than a screen between two shows goes on with what it left", "",
       [](Console& con) {
         numbered_lines(con, 1, 10);
         con.pause();
         // Forty lines go by without a show. Only 28 to 50 are still on the screen at the next
         // one, so 11 to 27 never reach the output.
         numbered_lines(con, 11, 50);
         con.pause();
       },
       numbered_lines(1, 10) + numbered_lines(28, 50)},
      {"a held course is said to be held, the others not", "",
       [](Console& con) {
         course(con, 4, "Floating", false);
         course(con, 5, "Knife", true);
         con.pause();
       },
       " 4 . Floating\n 5 . Knife (held)\n"},
      {"a dash rule is said as a rule, not as its dashes", "",
       [](Console& con) {
         // The words stand in for the whole row: the writer counts screen columns, not characters
         // written, so the silent cells after the first bring no padding.
         con.dash_rule(Colour::dark_grey, Colour::light_grey);
         con.end_line();
         con.write_line("Title");
         con.dash_rule(Colour::dark_grey, Colour::light_grey);
         con.pause();
       },
       "(rule)\nTitle\n(rule)\n"},
      {"a line goes on after a pause in its middle", "",
       [](Console& con) {
         // The text stops at column 16 with its line still open. The blank at 17 isn't told then;
         // pad_to adds it when the "b" comes at column 18.
         con.write_text("He uses FLOATING");
         con.pause();
         con.write_line(" but bangs his head!");
         con.pause();
       },
       "He uses FLOATING but bangs his head!\n"},
      {"a cleared screen starts after an empty line", "",
       [](Console& con) {
         con.write_line("one");
         con.pause();
         con.clear_screen();
         con.pause();
         // A new page starts with no row behind it, so the two empty rows above "two" give no line
         // ends; the one empty line comes from the clearing.
         con.locate(3, 1);
         con.write_line("two");
         con.pause();
       },
       "one\n\ntwo\n"},
      {"a screen cleared again with nothing on it adds no second empty line", "",
       [](Console& con) {
         con.write_line("one");
         con.pause();
         con.clear_screen();
         con.pause();
         // Nothing was told since the first clearing, so page_told_ is false and page_break() adds
         // nothing.
         con.clear_screen();
         con.write_line("two");
         con.pause();
       },
       "one\n\ntwo\n"},
      {"a question ends where the answer is typed, the next text after the typed line",
       "2\n",
       [](Console& con) {
         con.write_line("The routes:");
         // After the answer the writer takes the next row as already begun by the player's Enter
         // and writes no line end itself. That is why "Route 2" follows the question directly in
         // the expected text.
         EXPECT_EQ(con.read_number("Which route (1-3):", false), 2);
         con.write_line("Route 2 it is.");
         con.pause();
       },
       "The routes:\nWhich route (1-3):Route 2 it is.\n"},
      {"a Space wait takes a line holding a space, and its Enter answers nothing else",
       "x \nBob\n",
       [](Console& con) {
         // The x is handed over and answers nothing; the space does. Its Enter is dropped with it,
         // or it would answer the name with an empty line before "Bob" is reached.
         con.wait_for_space();
         EXPECT_EQ(con.read_line("Enter a name:", false), "Bob");
       },
       "Press [SPACE]Enter a name:"},
      {"lines typed ahead answer the questions in turn", "Ann\n\nCy\n",
       [](Console& con) {
         // The empty line in the middle is an answer of its own. One key goes out for each show,
         // so no answer runs on into the next question.
         for (std::string_view name : {"Ann", "", "Cy"})
           EXPECT_EQ(con.read_line("Enter a name:", false), name);
         con.write_line("Done.");
         con.pause();
       },
       "Enter a name:Enter a name:Enter a name:Done.\n"},
      {"a name in wide characters and with a combining mark comes out as it was typed",
       "W\xe6\xbc\xa2\xe5\xad\x97" "e\xcc\x81Z\n",
       [](Console& con) {
         // The two wide characters take two cells each and the accent is a mark on the cell of the
         // "e". The right halves say nothing, so the bytes come back just as typed.
         const std::string name = con.read_line("Enter your name:", false);
         con.write_line("MERLIN: Welcome, " + name + "!");
         con.pause();
       },
       "Enter your name:MERLIN: Welcome, W\xe6\xbc\xa2\xe5\xad\x97" "e\xcc\x81Z!\n"},
      {"a name read from a table with control characters in it is no command: '?' for each",
       "",
       [](Console& con) {
         // Escape and bell give a '?' each, and the bytes c2 9b are one character, U+009B, so they
         // give one together. The literal is split before "31m" because a hex escape would take in
         // the digits after it.
         con.write_line("Evil\x1b]0;owned\x07\xc2\x9b" "31mX  (1993)");
         con.pause();
       },
       "Evil?]0;owned??31mX  (1993)\n"},
      {"Esc, the erase characters and the Left arrow edit the answer as the game does",
       "junk\x1bZx\x7fo!\bq\x1b[D\xc3\xab\x1bOA\t\n",
       [](Console& con) { EXPECT_EQ(con.read_line("Enter your name:", false), "Zo\xc3\xab"); },
       "Enter your name:"},
  };
  // Each case needs its own OnPipes, as play() ends the input and takes the console down.
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OnPipes().play(c.typed, c.steps), c.lines);
  }
}

// Through pipes nothing shows the answers: each question is a line of its own as soon as
// it is asked, and the game's next text starts a line.
TEST_F(LinesOnPipes, WithNothingEchoedEachQuestionIsAWholeLine) {
  const std::vector<LinesCase> cases{
      {"a question's line ends when it is asked, the next text on a line of its own", "2\n",
       [](Console& con) {
         con.write_line("The routes:");
         // The line end comes from end_question_line() right after the question is shown. The
         // writer then stands on the next row with no line open, so "Route 2" brings no second
         // one.
         EXPECT_EQ(con.read_number("Which route (1-3):", false), 2);
         con.write_line("Route 2 it is.");
         con.pause();
       },
       "The routes:\nWhich route (1-3):\nRoute 2 it is.\n"},
      {"a question mark's blank stays at the end of its line", "Y\n",
       [](Console& con) {
         // The blank after the question mark is no character to put; it is there because pad_to
         // fills the line up to where the answer is typed.
         EXPECT_EQ(con.read_line("HUGH: Would you like instructions Y/N:", true), "Y");
         con.write_line("HUGH: Very well.");
         con.pause();
       },
       "HUGH: Would you like instructions Y/N:? \nHUGH: Very well.\n"},
      {"a Space wait is a line, and the next question another", "x \nBob\n",
       [](Console& con) {
         // The question's line is ended already when the space comes, so answered() finds none
         // open and adds nothing.
         con.wait_for_space();
         EXPECT_EQ(con.read_line("Enter a name:", false), "Bob");
         con.write_line("Done.");
         con.pause();
       },
       "Press [SPACE]\nEnter a name:\nDone.\n"},
      {"lines sent ahead answer the questions in turn, each question a line", "Ann\n\nCy\n",
       [](Console& con) {
         for (std::string_view name : {"Ann", "", "Cy"})
           EXPECT_EQ(con.read_line("Enter a name:", false), name);
         con.write_line("Done.");
         con.pause();
       },
       "Enter a name:\nEnter a name:\nEnter a name:\nDone.\n"},
      {"the end of input at a question ends the game, its line ended once", "Ann\n",
       [](Console& con) {
         EXPECT_EQ(con.read_line("Enter a name:", false), "Ann");
         // The input is used up, so waiting for a key throws InputClosed and the failure below is
         // not reached. The question's line was ended when it was asked, and finish() adds no
         // other.
         con.read_line("Enter a name:", false);
         ADD_FAILURE() << "a question was answered after the end of input";
       },
       "Enter a name:\nEnter a name:\n"},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OnPipes(false).play(c.typed, c.steps), c.lines);
  }
}

// A pause lasts its time on the real clock though the line that answers the next question,
// and the end of input, are already waiting in the pipe.
TEST_F(LinesOnPipes, APauseLastsItsTimeWithInputWaiting) {
  int keys[2];
  int text[2];
  ASSERT_EQ(pipe(keys), 0);
  ASSERT_EQ(pipe(text), 0);
  ASSERT_EQ(write(keys[1], "Ann\n", 4), 4);
  // From here on the input is both readable and hung up, and a wait that watched it would return
  // at once.
  close(keys[1]);
  {
    // The terminal is the console's keyboard itself here, with no virtual clock between, so the
    // pause really sleeps. The inner block ends its life before the descriptors are closed, as its
    // destructor may still write.
    LinesTerminal terminal({keys[0], text[1], false});
    SystemClock clock;
    testing::ScriptedRandom draws;
    Console console(terminal, clock, draws, terminal);
    const auto start = std::chrono::steady_clock::now();
    console.pause_for(0.25);
    // Only the lower bound is checked: a busy machine may make a pause longer, never shorter.
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
              0.25);
    // The pause has not used up the waiting line: it still answers the question.
    EXPECT_EQ(console.read_line("Enter a name:", false), "Ann");
  }
  for (int fd : {keys[0], text[0], text[1]}) close(fd);
}

using testing::KeepsQuestions;

// Every row of every screen the game asks on is in the lines, in order, none left out; of
// a row holding a typed answer, the part before it (the player's side shows the answer); a
// dash rule as its words.
TEST_F(LinesOnPipes, TheFixedScreensLoseNoRow) {
  // The typed answers that can be seen at the end of a row. They must match the lines in `typed`
  // below.
  const std::vector<std::string> answers{"Zo\xc3\xab", "Ann", "Bob", "Cy", "Dee", "Ed", "Flo", "Y"};
  auto trimmed = [](std::string text) {
    // In a text of blanks alone nothing is found, and npos + 1 wraps to 0, so all of it is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    return text;
  };
  int keys[2];
  int text[2];
  ASSERT_EQ(pipe(keys), 0);
  ASSERT_EQ(pipe(text), 0);
  fcntl(text[0], F_SETFL, fcntl(text[0], F_GETFL) | O_NONBLOCK);
  // A bare Enter, seven names, Y, a space and a bare Enter, in the order the screens take them; a
  // screen that asks once more would meet the end of input.
  const std::string typed = "\nZo\xc3\xab\nAnn\nBob\nCy\nDee\nEd\nFlo\nY\n \n\n";
  ASSERT_EQ(write(keys[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  close(keys[1]);
  testing::VirtualClock clock;
  testing::ScriptedRandom draws({}, 0.7);
  {
    LinesTerminal terminal({keys[0], text[1]});
    PausesOnClock keyboard(terminal, clock);
    // Stands between the console and the terminal and keeps the frames to compare with the lines.
    KeepsQuestions display(terminal);
    Console console(keyboard, clock, draws, display);
    const BannerLine banner{version_number, "a magic tale"};
    title_picture(console);
    introduction(console, banner);
    closing_credits(console, "Dr Vorn", banner);
    const std::vector<Frame> frames = std::move(display.frames);
    std::string lines;
    char buffer[4096];
    for (ssize_t n; (n = read(text[0], buffer, sizeof buffer)) > 0;)
      lines.append(buffer, static_cast<std::size_t>(n));
    EXPECT_EQ(lines.find('\x1b'), std::string::npos);
    // Without this the loop below would pass with few frames or none to check.
    ASSERT_GE(frames.size(), 10u);
    for (const Frame& frame : frames) {
      // The search starts afresh for each frame, since rows that stay on the screen from one
      // question to the next are told only once. Within a frame it only moves forward, which
      // checks the order.
      std::size_t from = 0;
      for (int row = 1; row <= text_rows; ++row) {
        std::string shown = frame.meaning_at(row, 1) == Meaning::rule
                                ? std::string(rule_words)
                                : trimmed(frame.screen.row_text(row));
        // The answer is cut off only if the row isn't found whole, so a name the game wrote itself
        // is still looked for. A row "Enter a name:Bob" would be cut to "Enter a name:".
        for (const std::string& answer : answers)
          if (shown.ends_with(answer) && lines.find(shown, from) == std::string::npos)
            shown = trimmed(shown.substr(0, shown.size() - answer.size()));
        if (shown.empty()) continue;
        const std::size_t at = lines.find(shown, from);
        ASSERT_NE(at, std::string::npos) << "row " << row << ", \"" << shown << "\", in:\n"
                                         << lines;
        // Going on after the match keeps two equal rows of a frame from being found in the same
        // place.
        from = at + shown.size();
      }
    }
  }
  for (int fd : {keys[0], text[0], text[1]}) close(fd);
}

}  // namespace
}  // namespace vorn::lines
