/*
 * Clears the screen and writes a farewell page from top to bottom, mixing fixed wording from the
 * tables with the name, version and credit passed in. Each colour holds until the next is set. The
 * closing read keeps the page up until Enter.
 */
#include "console/fixed_screens.h"

#include <array>
#include <string_view>

namespace vorn {

namespace {

// Keep table entries under 80 columns: one of exactly 80 leaves a blank row after it.
constexpr std::array<std::string_view, 2> coming_soon{
    "More adventures are on the way:",
    "look out for new quests from the same workshop.",
};

constexpr std::array<std::string_view, 3> titles{
    "  * The Wizard's Return",
    "  * Beyond the Marsh",
    "  * The Princess Strikes Back",
};

constexpr std::array<std::string_view, 5> disclaimer{
    "This game is provided as it is, without any warranty, express or implied.",
    "You play it at your own risk.",
    "Its makers accept no liability for any loss or damage, of data or otherwise,",
    "that comes from using it or from being unable to use it.",
    "No princesses were harmed in the making of this game.",
};

}  // namespace

void closing_credits(Console& con, std::string_view villain_name, const BannerLine& banner) {
  con.clear_screen();
  con.set_colour(Colour::white);
  con.tab_to(16);
  con.write_text(villain_name);
  con.write_text(" v");
  con.write_number(banner.version);
  con.write_text("- ");
  con.write_text(banner.credit_text);
  con.end_line();
  // The first call ended the heading's row; this one leaves a blank row.
  con.end_line();

  con.set_colour(Colour::light_grey);
  con.write_text("Thanks for playing ");
  con.write_text(villain_name);
  con.write_text(" - I hope you enjoyed it.");
  con.end_line();
  con.end_line();

  con.set_colour(Colour::dark_grey);
  for (std::string_view line : coming_soon) con.write_line(line);
  con.end_line();
  con.set_colour(Colour::light_grey);
  for (std::string_view line : titles) con.write_line(line);
  con.end_line();

  con.set_colour(Colour::dark_grey);
  con.write_line("Disclaimer");
  con.write_line("----------");
  for (std::string_view line : disclaimer) con.write_line(line);
  con.end_line();

  con.set_colour(Colour::light_grey);
  // With heading and thanks on one row each, this prompt lands on row 20 of 25. Anything typed
  // before Enter is discarded.
  con.read_line("Press ENTER to finish", false);
}

}  // namespace vorn
