/*
 * Draws a grey castle, flashes the screen border black and yellow eight times, then writes the
 * title above it and holds the picture for a moment.
 */
#include "console/fixed_screens.h"

#include <array>
#include <string_view>

namespace vorn {

namespace {

constexpr std::array<std::string_view, 7> castle{
    "          ##    ###    ##",
    "          ###############",
    "          ###############",
    "          ###############",
    "          #### ##### ####",
    "          #####     #####",
    "          #####     #####",
};

}  // namespace

void title_picture(Console& con) {
  con.clear_screen();
  con.set_colour(Colour::dark_grey);
  con.locate(8, 1);
  for (std::string_view row : castle) {
    con.tab_to(19);
    con.write_line(row);
  }
  con.end_line();
  con.pause_for(1);
  // Colour changes leave the castle grey: only the border flashes.
  for (int flash = 0; flash < 8; ++flash) {
    con.set_colour(Colour::black, Colour::black, Colour::black);
    con.pause_for(0.05);
    con.set_colour(Colour::yellow, std::nullopt, Colour::yellow);
    con.pause_for(0.05);
  }
  // The last flash leaves yellow as the text colour, so the title comes out yellow; row 5 is clear
  // of the castle, which starts at row 8.
  con.locate(5, 31);
  con.write_line("D R   V O R N");
  con.pause_for(1.8);
}

}  // namespace vorn
