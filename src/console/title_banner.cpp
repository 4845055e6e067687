/*
 * Clears the text screen and prints the version number and credit text between two dashed rules,
 * leaving two blank lines under the second.
 */
#include "console/fixed_screens.h"

namespace vorn {

void title_banner(Console& con, const BannerLine& banner) {
  con.set_text_mode();
  con.clear_screen();
  con.dash_rule(Colour::dark_grey, Colour::light_grey);
  con.end_line();
  con.tab_to(12);
  con.write_text(" DR. VORN  v");
  con.write_number(banner.version);
  con.write_text("- ");
  con.write_text(banner.credit_text);
  con.end_line();
  con.end_line();
  con.dash_rule(Colour::dark_grey, Colour::light_grey);
  con.end_line();
  con.end_line();
}

}  // namespace vorn
