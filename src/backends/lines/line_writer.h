#pragma once
// The game's screens as plain lines of text, in the order they appear: from each frame
// shown, what is new since the last one. A screen scrolled up goes on where it was; a
// cleared one starts after an empty line; text written above what was shown already is a
// line of its own. A row the 80-column wrap ended goes on in the next row, as its text
// does, on the same line. What only colour shows is said in words: a held course is
// followed by "(held)", a dash rule reads "(rule)". Where the player types, the line ends
// at the answer, and what he types is left to his side: the system echoes it, or the
// editor shows it.
#include <optional>
#include <string>

#include "console/frame.h"
#include "console/screen.h"

namespace vorn::lines {

struct Place {
  int row = 1;
  int column = 1;
  bool operator==(const Place&) const = default;
};

class LineWriter {
 public:
  // The text for what is new in the frame. `typing`: where the player types now, if he does.
  std::string next(const Frame& frame, std::optional<Place> typing);
  // The answer to a question is in: the typed line ended by his Enter, or a key waited for.
  // `line_ended`: his side has ended the line (a line typed and its Enter shown).
  void answered(bool line_ended);
  // Nothing on the player's side shows his answer or its Enter (a pipe): the line the
  // question is on ends as soon as it is asked, so that each question is a whole line.
  std::string end_question_line();
  // The text that ends the output: the line under way is ended.
  std::string finish();

 private:
  // Where the output stands: the model row its current line shows, 0 for none.
  struct Line {
    int row = 0;
    bool open = false;  // text on it, not yet ended
    int printed = 0;    // columns of the row written on it, blanks before text included
  };

  void shift(int rows);
  void page_break();
  void rows_out_of_order(const Frame& frame);
  void text_from_mark(const Frame& frame, std::optional<Place> typing);
  void go_to_row(const Frame& frame, int row);
  void put(const Frame& frame, int row, int column);
  void pad_to(int column);
  bool in_echo(int row, int column) const;

  Screen seen_;         // the screen as far as the output has told it
  Place mark_{};        // what lies before it has been told
  Line line_;
  std::optional<Place> echo_start_;  // where the answer being typed begins
  Place echo_end_{};                  // and where the typing has got to
  bool anything_ = false;             // something has been written at all
  bool page_told_ = false;            // and since the screen was last cleared
  std::string out_;
};

}  // namespace vorn::lines
