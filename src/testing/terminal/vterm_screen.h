#pragma once
// For tests: what libvterm, a terminal emulator library written by others, shows after the
// bytes the renderer sends. The tests' own model of xterm is checked against it.
#include <memory>
#include <string>
#include <string_view>

namespace vorn::terminal::testing {

class VtermScreen {
 public:
  // A colour as the emulator holds it: the terminal's own, a number of its 256, or RGB.
  struct Colour {
    enum class Kind { own, indexed, rgb };
    Kind kind = Kind::own;
    int value = 0;  // the index, or 0xRRGGBB
    bool operator==(const Colour&) const = default;
  };
  struct Cell {
    char32_t ch = U' ';      // 0: the right half of a wide character
    std::u32string marks;    // the combining marks over ch
    bool wide = false;
    Colour foreground;
    Colour background;
    bool bold = false;
    bool reverse = false;
    bool underline = false;
  };

  VtermScreen(int lines, int columns);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void feed(std::string_view bytes);
  Cell at(int line, int column) const;
  int line() const;
  int column() const;
  bool cursor_visible() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace vorn::terminal::testing
