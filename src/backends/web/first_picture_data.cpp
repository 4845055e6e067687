// Writes what the page needs to draw its first picture itself, before the program has come,
// as a script's data that make_page.cmake puts in the page: the title picture's first screen
// as the program draws it (the cells packed as the page gets them, the border, the palette,
// the packing), and the game's font, so that it is drawn in the same font as afterwards.
//   first_picture_data <font file> <script written>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "backends/web/cell_packing.h"
#include "console/console.h"
#include "console/fixed_screens.h"
#include "console/palette.h"

namespace {

struct Shown {};

// The first picture the title shows ends the run.
class FirstPicture final : public vorn::Display {
 public:
  void show(const vorn::Frame& frame) override {
    for (int row = 1; row <= vorn::screen_rows; ++row) {
      for (int column = 1; column <= vorn::screen_columns; ++column) {
        const auto meaning = static_cast<std::uint32_t>(frame.meaning_at(row, column));
        cells.push_back(vorn::web::packed_cell(frame.screen.at(row, column)) |
                        meaning << vorn::web::cell_meaning_shift);
      }
    }
    border = vorn::palette_number(frame.screen.border());
    throw Shown{};
  }
  std::vector<std::uint32_t> cells;
  int border = 0;
};

class NoKeys final : public vorn::Keyboard {
 public:
  std::optional<vorn::Key> next_key() override { return std::nullopt; }
  void wait_for_key(double) override {}
  void sleep(double) override {}
};

class Noon final : public vorn::Clock {
 public:
  double seconds_since_midnight() override { return 12 * 3600.0; }
  vorn::Date today() override { return {}; }
};

std::string base64(const std::string& bytes) {
  static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      group = group << 8 | (i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      text += i + k <= bytes.size() ? digits[(group >> (18 - 6 * k)) & 63] : '=';
    }
  }
  return text;
}

std::optional<std::string> file_bytes(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, got);
  std::fclose(file);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: first_picture_data <font file> <script written>\n");
    return 2;
  }
  const std::optional<std::string> font = file_bytes(argv[1]);
  std::FILE* out = font ? std::fopen(argv[2], "w") : nullptr;
  if (out == nullptr) {
    std::perror(font ? argv[2] : argv[1]);
    return 1;
  }
  FirstPicture picture;
  NoKeys keys;
  Noon clock;
  vorn::SeededRandom random;
  vorn::Console console(keys, clock, random, picture);
  try {
    vorn::title_picture(console);
  } catch (const Shown&) {
  }
  if (picture.cells.empty()) return 1;
  // Runs of equal cells: the picture is mostly blanks.
  std::fprintf(out, "const TITLE = {\n  border: %d,\n  cells: [", picture.border);
  for (std::size_t i = 0; i < picture.cells.size();) {
    std::size_t end = i;
    while (end < picture.cells.size() && picture.cells[end] == picture.cells[i]) ++end;
    std::fprintf(out, "%s%zu, %u", i == 0 ? "" : ", ", end - i, static_cast<unsigned>(picture.cells[i]));
    i = end;
  }
  std::fprintf(out, "],\n  palette: [");
  for (std::size_t c = 0; c < vorn::palette_rgb.size(); ++c) {
    std::fprintf(out, "%s%u", c == 0 ? "" : ", ", static_cast<unsigned>(vorn::packed(vorn::palette_rgb[c])));
  }
  std::fprintf(out,
               "],\n  packing: { characterBits: %d, colourBits: %d, leftHalf: %u, rightHalf: %u, "
               "marked: %u, meaningShift: %d, meaningBits: %d, meanings: { held: %d, rule: %d } },\n};\n",
               vorn::web::cell_character_bits, vorn::web::cell_colour_bits,
               static_cast<unsigned>(vorn::web::cell_left_half),
               static_cast<unsigned>(vorn::web::cell_right_half),
               static_cast<unsigned>(vorn::web::cell_marked), vorn::web::cell_meaning_shift,
               vorn::web::cell_meaning_bits, static_cast<int>(vorn::Meaning::held),
               static_cast<int>(vorn::Meaning::rule));
  std::fprintf(out, "const FONT_DATA = \"%s\";\n", base64(*font).c_str());
  return std::fclose(out) == 0 ? 0 : 1;
}
