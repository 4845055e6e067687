// Whole games in the line mode: a sensible player types a line for each question into the
// line mode's terminal, and every row of every screen the game asks on comes out in the
// lines, in its order, with not one escape byte: a dash rule and a held course in words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "console/console.h"
#include "backends/lines/lines_terminal.h"
#include "testing/files.h"
#include "testing/keeps_questions.h"
#include "testing/whole_game/whole_game.h"

namespace vorn {
namespace {

using testing::KeepsQuestions;

// The player's side of the line mode: when the game waits on a question it has not yet
// had an answer to, he reads the screen and types a line. Pauses pass on the clock.
class TypesLines final : public Keyboard {
 public:
  TypesLines(lines::LinesTerminal& terminal, testing::VirtualClock& clock, int typing,
             KeepsQuestions& display, testing::AnsweringKeyboard::Answer answer)
      : terminal_(terminal), clock_(clock), typing_(typing), display_(display),
        answer_(std::move(answer)) {}
  void attach(const Console& console) { console_ = &console; }

  std::optional<Key> next_key() override { return terminal_.next_key(); }
  void wait_for_key(double seconds) override {
    if (display_.asked) {
      display_.asked = false;
      std::string line = answer_(testing::read_question(*console_));
      if (!line.empty() && line.back() == '\r') line.pop_back();
      answers.push_back(line);
      line += '\n';
      EXPECT_EQ(write(typing_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    }
    terminal_.wait_for_key(seconds);
  }
  void sleep(double seconds) override { clock_.advance(seconds); }
  std::vector<std::string> answers;

 private:
  lines::LinesTerminal& terminal_;
  testing::VirtualClock& clock_;
  int typing_;
  KeepsQuestions& display_;
  testing::AnsweringKeyboard::Answer answer_;
  const Console* console_ = nullptr;
};

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return text;
}

TEST(LinesGame, EveryRowOfEveryQuestionsScreenComesOutInOrder) {
  for (int seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    int keys[2];
    ASSERT_EQ(pipe(keys), 0);
    std::FILE* text = std::tmpfile();  // a whole game is more than a pipe holds
    ASSERT_NE(text, nullptr);
    const testing::ScratchFolder folder("lines");
    testing::WholeGame game(folder.high_score_file(), {.clock = 40000 + seed * 61.5});
    std::vector<Frame> frames;
    std::vector<std::string> answers;
    {
      lines::LinesTerminal terminal({keys[0], fileno(text)});
      KeepsQuestions display(terminal);
      TypesLines player(terminal, game.clock, keys[1], display,
                        testing::sensible_player(static_cast<double>(seed)));
      game.play(player, display, [&](const Console& console) { player.attach(console); });
      frames = std::move(display.frames);
      answers = std::move(player.answers);
    }
    std::string lines;
    std::rewind(text);
    for (int c; (c = std::fgetc(text)) != EOF;) lines += static_cast<char>(c);
    std::fclose(text);
    close(keys[0]);
    close(keys[1]);

    EXPECT_EQ(lines.find('\x1b'), std::string::npos);
    for (const char* end : {"High Scores", "Thanks for playing Dr Vorn", "Press ENTER to finish"})
      EXPECT_NE(lines.find(end), std::string::npos) << "the game did not get to " << end;
    std::size_t held_rows = 0;
    for (std::size_t s = 0; s < frames.size(); ++s) {
      std::size_t from = 0;
      for (int row = 1; row <= text_rows; ++row) {
        const Frame& frame = frames[s];
        std::string shown = trimmed(frame.screen.row_text(row));
        if (frame.meaning_at(row, 1) == Meaning::rule) shown = rule_words;
        if (frame.meaning_at(row, 2) == Meaning::held) {
          shown += " " + std::string(held_words);
          ++held_rows;
        }
        // A typed answer is on the player's side of the lines: the row is the rest.
        for (const std::string& answer : answers)
          if (!answer.empty() && shown.ends_with(answer) &&
              lines.find(shown, from) == std::string::npos)
            shown = trimmed(shown.substr(0, shown.size() - answer.size()));
        if (shown.empty()) continue;
        const std::size_t at = lines.find(shown, from);
        ASSERT_NE(at, std::string::npos)
            << "screen " << s << ", row " << row << ": \"" << shown << "\" is not in the lines";
        from = at + shown.size();
      }
    }
    EXPECT_GT(held_rows, 0u) << "no course menu with a held course: nothing said of one";
  }
}

}  // namespace
}  // namespace vorn
