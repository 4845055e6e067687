/*
 * Shows the mission briefing as one fixed screen: it clears the console, prints a table of
 * coloured lines in order, waits for Enter and clears again. Wording, colours and spacing all live
 * in the table, so a change of text leaves the loop alone. The game state is neither read nor
 * changed; only the console is used.
 */
#include "mission/briefing.h"

#include <array>
#include <string_view>

namespace vorn {

namespace {

struct BriefingLine {
  Colour colour;
  std::string_view text;  // empty: an empty line
};

// The size must match the entries: a 15th would not compile, while a size left too large would add
// default entries that print as empty lines.
constexpr std::array<BriefingLine, 14> briefing_lines{{
    {Colour::yellow,
     "SQUIRE: Your second objective is to destroy Dr.Vorn! Now you must venture deep into his "
     "castle!"},
    {Colour::yellow, ""},
    {Colour::light_magenta, "MERLIN: Four tasks await your brave band:"},
    {Colour::light_magenta, "1) 1 adventurer must rescue the Princess."},
    {Colour::light_magenta, "2) 2 adventurers must plant a bomb."},
    {Colour::light_magenta, "3) 2 adventurers must kill Dr.Vorn."},
    {Colour::light_magenta, "4) The remaining adventurer will merely have to defend this passage."},
    {Colour::light_green, ""},
    {Colour::light_green, "1. Dr.Vorn is very powerful"},
    {Colour::light_green, "2. The bomb must be placed on a ledge."},
    {Colour::light_green, "   A ladder leads up to the ledge but it is guarded."},
    {Colour::light_green, "3. The princess is in a locked,but unguarded,prison cell."},
    {Colour::light_green, "4. The remaining adventurer must hold off some guards."},
    {Colour::light_green, ""},
}};

}  // namespace

void mission_briefing(Game& game) {
  Console& con = game.console;
  con.clear_screen();
  for (const BriefingLine& line : briefing_lines) {
    con.set_colour(line.colour);
    if (line.text.empty())
      con.end_line();
    else
      con.write_line(line.text);
  }
  con.wait_for_enter();
  con.clear_screen();
}

}  // namespace vorn
