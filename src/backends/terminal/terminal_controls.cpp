// The terminal's own sequences, read from its description, its colours as a depth has them.
#include <string>

#include <curses.h>

#include "backends/terminal/capabilities.h"
#include "backends/terminal/output.h"
#include "backends/terminal/shown_cells.h"

namespace vorn::terminal {

// An absent control stays empty instead of reaching tiparm. The returned string is a copy, which
// matters because tiparm reuses its buffer on the next call.
std::string with(const std::string& control, int a) {
  if (control.empty()) return {};
  return tiparm(control.c_str(), a);
}

std::string with(const std::string& control, int a, int b) {
  if (control.empty()) return {};
  return tiparm(control.c_str(), a, b);
}

// Curses must have loaded the terminal's description before this runs, since the tiget calls read
// the current one.
Controls controls_of_terminal(ColourDepth depth) {
  Controls controls;
  controls.cup = capability("cup");
  controls.setaf = capability("setaf");
  controls.setab = capability("setab");
  controls.sgr0 = capability("sgr0");
  controls.bold = capability("bold");
  controls.dim = capability("dim");
  controls.rev = capability("rev");
  controls.csr = capability("csr");
  controls.ind = capability("ind");
  controls.el = capability("el");
  controls.ed = capability("ed");
  controls.clear = capability("clear");
  controls.civis = capability("civis");
  controls.cnorm = capability("cnorm");
  controls.indn = capability("indn");
  controls.cr = capability("cr");
  controls.cud1 = capability("cud1");
  controls.cud = capability("cud");
  controls.cuf = capability("cuf");
  controls.cub1 = capability("cub1");
  // Above zero, because tigetflag answers -1 for a name that is no boolean capability.
  controls.erase_is_black = tigetflag("bce") > 0;
  // With xenl the cursor waits at the margin after the last column, so only am without it wraps at
  // once.
  controls.wraps_at_corner = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  // Takes the description's own setaf and setab, so it must come before both are overwritten
  // below.
  const ColourControls colour =
      colour_controls(depth, controls.setaf, controls.setab, tigetnum("colors"));
  controls.setaf = colour.foreground;
  controls.setab = colour.background;
  // Tests the replaced strings: one missing half means no colours at all.
  controls.colours =
      controls.setaf.empty() || controls.setab.empty() ? 0 : colour_count(depth);
  controls.black = black_background(depth);
  // For 256 colours this is 248.
  controls.cursor_ink = terminal_colour(Colour::light_grey, depth).colour;
  // Light themes draw the cursor black, as the game's background: it goes light grey.
  const std::string cursor = capability("Cs");
  controls.cursor_reset = capability("Cr");
  // Set only if it can also be undone; otherwise cursor_colour stays empty.
  if (!cursor.empty() && !controls.cursor_reset.empty())
    controls.cursor_colour = tiparm(cursor.c_str(), "#AAAAAA");
  controls.underline = capability("smul");
  controls.underline_off = capability("rmul");
  return controls;
}

}  // namespace vorn::terminal
