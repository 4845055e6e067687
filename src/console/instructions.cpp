/*
 * Shows HUGH's explanation as one screen: the banner, the lines of a fixed table in his colour,
 * and a wait for the space bar before control returns to the caller.
 */
#include "console/fixed_screens.h"

#include <array>
#include <string_view>

namespace vorn {

namespace {

// Neighbouring literals without a comma join into one entry, so the blank at the end of a piece
// separates two words. An empty entry becomes an empty row.
constexpr std::array<std::string_view, 11> hugh_explains{
    "HUGH: The idea of the game is to train your adventurers as magicians and use their new "
    "powers to overthrow Dr.Vorn. It is therefore advisable to get as many and as varied "
    "qualifications for your adventurers as possible.",
    "",
    "There are 8 different courses. Most are obvious but three I will explain.",
    "MAGIC CODE:",
    "This gives a wizard the increased ability to sense and subtley alter his surroundings "
    "and to decipher languages and codes.",
    "WHEEL OF FIRE:",
    "This allows a wizard to cast fiery wheels, and gives him mastery over fire.",
    "INCANTATION:",
    "This powerful magic gives a wizard mastery over many elements, but it can be unreliable.",
    "",
    "When you encounter puzzles you can score points by overcoming them. The quicker and "
    "better the solution, the more points!",
};

}  // namespace

void instructions(Console& con, const BannerLine& banner) {
  title_banner(con, banner);
  // Set after the banner, which leaves light grey behind.
  con.set_colour(Colour::light_blue);
  for (std::string_view line : hugh_explains) con.write_line(line);
  con.wait_for_space();
}

}  // namespace vorn
