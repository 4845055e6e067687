#include "console/fixed_screens.h"

namespace vorn {

void title_banner(Game& game) {
  Console& con = game.console;
  con.set_text_mode();
  con.clear_screen();
  con.dash_rule(colour::dark_grey, colour::light_grey);
  con.end_line();
  con.tab_to(12);
  con.write_text(" DR. VORN  v");
  con.write_number(game.state.game_version);
  con.write_text("- ");
  con.write_text(game.state.credit_text);
  con.end_line();
  con.end_line();
  con.dash_rule(colour::dark_grey, colour::light_grey);
  con.end_line();
  con.end_line();
}

}  // namespace vorn
