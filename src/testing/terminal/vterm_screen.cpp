/*
 * Puts one libvterm terminal behind plain types, so its header needs nothing of libvterm's. Bytes
 * given to feed() change libvterm's own screen, and at() translates one cell of it on request. The
 * cursor's position is likewise asked for afresh, while its visibility is remembered from a
 * callback that runs as bytes are parsed.
 */
#include "testing/terminal/vterm_screen.h"

#include <vterm.h>

namespace vorn::terminal::testing {

namespace {

VtermScreen::Colour colour_of(const VTermColor& colour, bool foreground) {
  using Kind = VtermScreen::Colour::Kind;
  // Asked first, because libvterm marks a default colour as indexed or RGB as well, and the tests
  // below would take it for a chosen one.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour))
    return {Kind::own, 0};
  if (VTERM_COLOR_IS_INDEXED(&colour)) return {Kind::indexed, colour.indexed.idx};
  // Red 255, green 128, blue 0 gives 0xFF8000.
  return {Kind::rgb, colour.rgb.red << 16 | colour.rgb.green << 8 | colour.rgb.blue};
}

}  // namespace

struct VtermScreen::State {
  VTerm* terminal = nullptr;
  VTermScreen* screen = nullptr;
  bool cursor_visible = true;
  VTermScreenCallbacks callbacks{};
};

VtermScreen::VtermScreen(int lines, int columns) : state_(std::make_unique<State>()) {
  state_->terminal = vterm_new(lines, columns);
  vterm_set_utf8(state_->terminal, 1);
  state_->screen = vterm_obtain_screen(state_->terminal);
  // The cursor's visibility is told as a property, not kept where it can be asked.
  state_->callbacks.settermprop = [](VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<State*>(user)->cursor_visible = value->boolean;
    return 1;
  };
  // libvterm keeps these pointers rather than copies, so both point into the heap-held State,
  // which outlives the terminal.
  vterm_screen_set_callbacks(state_->screen, &state_->callbacks, state_.get());
  vterm_screen_reset(state_->screen, 1);
}

VtermScreen::~VtermScreen() { vterm_free(state_->terminal); }

void VtermScreen::feed(std::string_view bytes) {
  vterm_input_write(state_->terminal, bytes.data(), bytes.size());
  vterm_screen_flush_damage(state_->screen);
}

VtermScreen::Cell VtermScreen::at(int line, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(state_->screen, VTermPos{line, column}, &cell);
  Cell shown;
  const uint32_t first = cell.chars[0];
  // An empty cell holds 0 and reads as a space; the right half of a wide character holds -1 and
  // reads as 0.
  shown.ch = first == 0 ? U' ' : first == static_cast<uint32_t>(-1) ? 0 : first;
  for (int k = 1; k < VTERM_MAX_CHARS_PER_CELL && first != 0 && cell.chars[k] != 0; ++k)
    shown.marks.push_back(cell.chars[k]);
  shown.wide = cell.width == 2;
  shown.foreground = colour_of(cell.fg, true);
  shown.background = colour_of(cell.bg, false);
  shown.bold = cell.attrs.bold;
  shown.reverse = cell.attrs.reverse;
  shown.underline = cell.attrs.underline != VTERM_UNDERLINE_OFF;
  return shown;
}

int VtermScreen::line() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(state_->terminal), &position);
  return position.row;
}

int VtermScreen::column() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(state_->terminal), &position);
  return position.col;
}

bool VtermScreen::cursor_visible() const { return state_->cursor_visible; }

}  // namespace vorn::terminal::testing
