/*
 * Plays the opening dialogue on two screens and returns the names typed there. The first tells the
 * story and waits for Enter; the second asks for the names and then offers the instructions, which
 * replace it with a screen of their own. Both paths meet again at MERLIN's last line.
 */
#include "console/fixed_screens.h"

namespace vorn {

TypedNames introduction(Console& con, const BannerLine& banner) {
  TypedNames names;
  title_banner(con, banner);
  con.set_colour(Colour::light_magenta);
  con.end_line();
  con.write_line(
      "MERLIN: Ah hello! I'm so glad you've come! An evil person has captured the Princess "
      "and plots to destroy the world! It sounds silly I know but we have to stop him!");
  con.end_line();
  con.set_colour(Colour::yellow);
  con.write_line("SQUIRE: You must train your adventurers to be magicians - and then try to");
  con.write_line("get them into Dr.Vorn's castle and overthrow him!");
  con.end_line();
  // The banner below clears the screen, so the story has to wait here to be read.
  con.wait_for_enter();

  title_banner(con, banner);
  con.set_colour(Colour::light_magenta);
  con.write_line("MERLIN: What is your name?");
  con.end_line();
  con.set_colour(Colour::light_grey);
  while (names.player.empty()) names.player = con.read_line("Enter your name:", false);

  con.set_colour(Colour::light_magenta);
  con.end_line();
  con.write_line("MERLIN: Who are your six adventurers?");
  con.end_line();
  con.set_colour(Colour::light_grey);
  // Writes straight into the array; an empty answer is kept as an empty name.
  for (std::string& name : names.adventurers) name = con.read_line("Enter a name:", false);
  con.end_line();

  con.set_colour(Colour::light_blue);
  if (con.read_line("HUGH: Would you like instructions Y/N:", true) == "Y") instructions(con, banner);

  con.end_line();
  con.set_colour(Colour::light_magenta);
  con.write_line("MERLIN: They're now going to Magician's School...");
  // Has the last line shown before the caller goes on.
  con.pause();
  return names;
}

}  // namespace vorn
