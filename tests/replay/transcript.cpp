/*
 * Captures the screen at each wait, writes the captures as text that lists only the changed rows,
 * reads that text back and describes the first difference between two recordings. Writer and
 * parser both start from blank_snapshot and apply scroll_rows before the listed rows, so a change
 * to one of them needs the same change in the other. Each moment builds on the one before it, and
 * an error in one carries into those after. Rows are kept at full screen_columns width, with '.'
 * as the colour of a blank cell, and the row comparisons depend on that.
 */
#include "replay/transcript.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "console/utf8.h"
#include "testing/answering_keyboard.h"

namespace vorn::replay {

namespace {

// The writer ends the moments with this heading and the parser stops reading rows at it, so no
// line of a moment may begin with it.
constexpr std::string_view file_heading = "== RORUDO.HST";

const std::u32string& blank_row() {
  static const std::u32string row(screen_columns, U' ');
  return row;
}

const std::string& blank_colours() {
  static const std::string colours(screen_columns, '.');
  return colours;
}

Snapshot blank_snapshot() {
  Snapshot s;
  s.text.fill(blank_row());
  s.colours.fill(blank_colours());
  return s;
}

// An entirely blank row gives 0, which the writer also uses to leave out the colour line.
std::size_t kept_length(std::u32string_view text) {
  const std::size_t last = text.find_last_not_of(U' ');
  return last == std::u32string_view::npos ? 0 : last + 1;
}

bool rows_equal(const Snapshot& a, int row_a, const Snapshot& b, int row_b) {
  return a.text[row_a] == b.text[row_b] && a.colours[row_a] == b.colours[row_b];
}

bool blank(const Snapshot& s, int row) {
  return s.text[row] == blank_row() && s.colours[row] == blank_colours();
}

// How the screen before is best turned into the one after: the upward scroll of the
// text rows that leaves the fewest rows to list, or -1 when a cleared screen does.
int best_scroll(const Snapshot& before, const Snapshot& after) {
  int best = -1;
  int fewest = 0;
  // Clearing costs one listed row for each row that is not blank. A scroll must beat that
  // strictly, so a tie goes to clearing: a first screen with five written rows costs 5 either way
  // and is written as "clear". Among equal scrolls the smallest wins.
  for (int r = 0; r < screen_rows; ++r) fewest += !blank(after, r);
  for (int scroll = 0; scroll < text_rows; ++scroll) {
    int changed = 0;
    for (int r = 0; r < screen_rows; ++r) {
      // With scroll 2, row 0 is compared with old row 2, and the last two text rows count as
      // changed unless they are blank. Rows from text_rows on do not scroll and are compared in
      // place.
      const bool shifted = r < text_rows && r + scroll < text_rows;
      if (r < text_rows && !shifted) {
        changed += !blank(after, r);
      } else {
        changed += !rows_equal(before, shifted ? r + scroll : r, after, r);
      }
    }
    if (changed < fewest) fewest = changed, best = scroll;
  }
  return best;
}

// A negative scroll blanks every row, those below the text rows included, while any other value
// leaves those rows alone. The border is not touched in either case.
void scroll_rows(Snapshot& s, int scroll) {
  if (scroll < 0) {
    s.text.fill(blank_row());
    s.colours.fill(blank_colours());
    return;
  }
  // Going from the top down makes the shift work in place, since row r + scroll has not been
  // overwritten yet when row r reads it.
  for (int r = 0; r < text_rows; ++r) {
    const bool kept = r + scroll < text_rows;
    s.text[r] = kept ? s.text[r + scroll] : blank_row();
    s.colours[r] = kept ? s.colours[r + scroll] : blank_colours();
  }
}

// One digit when every character of the row has the same colour, else the digits.
std::string colour_line(const std::u32string& text, const std::string& colours) {
  // Zero means that no character has been met yet. The caller passes only rows with at least one
  // character, so a digit is there to print when the row is uniform.
  char only = 0;
  bool uniform = true;
  for (std::size_t c = 0; c < colours.size(); ++c) {
    if (text[c] == U' ') continue;
    if (only == 0) only = colours[c];
    uniform = uniform && colours[c] == only;
  }
  // "Hi" all in colour 8 gives "  =8"; with H in 7 and i in 8 it gives "  :78". Trailing dots are
  // dropped, and set_colours pads them back.
  if (uniform) return std::string("  =") + only;
  return "  :" + colours.substr(0, colours.find_last_not_of('.') + 1);
}

// The '<' byte is itself written as <3C>, so every '<' in the result opens an escape and the text
// can be turned back into the same bytes. The bytes of "A\r\n" become "A<CR><LF>" and a line
// break. Reading each byte as unsigned char keeps values from 0x80 up positive, so that they print
// as two hex digits.
std::string visible_bytes(const std::string& bytes) {
  std::string out;
  for (unsigned char byte : bytes) {
    if (byte == '\r') {
      out += "<CR>";
    } else if (byte == '\n') {
      out += "<LF>\n";
    } else if (byte >= 0x20 && byte < 0x7f && byte != '<') {
      out += static_cast<char>(byte);
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "<%02X>", byte);
      out += code;
    }
  }
  // This closing line break stands for no byte; bytes_from_visible skips real newlines, so the
  // round trip adds nothing.
  if (!out.empty() && out.back() != '\n') out += '\n';
  return out;
}

std::string bytes_from_visible(std::string_view text) {
  std::string bytes;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Line breaks are only layout here, since a newline byte of the file is spelled <LF>.
    if (text[at] == '\n') continue;
    if (text[at] != '<') {
      bytes += text[at];
      continue;
    }
    const std::size_t close = text.find('>', at);
    if (close == std::string_view::npos) throw std::runtime_error("unclosed < in the file bytes");
    const std::string name(text.substr(at + 1, close - at - 1));
    // Any name but CR and LF is read as a hexadecimal byte value, so <3C> gives '<'.
    if (name == "CR") bytes += '\r';
    else if (name == "LF") bytes += '\n';
    else bytes += static_cast<char>(std::stoi(name, nullptr, 16));
    // The loop's own increment then steps past the '>'.
    at = close;
  }
  return bytes;
}

// Callers go on as if the checked condition held, so this must not return.
[[noreturn]] void fault(std::size_t line, const std::string& what) {
  throw std::runtime_error("transcript line " + std::to_string(line) + ": " + what);
}

Moment moment_from_heading(std::string_view heading, const Snapshot& before, std::size_t line) {
  // "@12 at 20,3 scroll 2 border 14 waits for line "? ""
  const std::size_t waits = heading.find(" waits for ");
  if (waits == std::string_view::npos) fault(line, "a moment says what the game waits for");
  Moment m;
  // Starting from the screen before carries over the border, which a heading mentions only when it
  // changes.
  m.screen = before;
  // 11 is the length of " waits for ". The rest is kept verbatim, quotes included, because moments
  // are compared by this text.
  m.waiting_for = std::string(heading.substr(waits + 11));
  char word[16];
  int scroll = 0;
  int consumed = 0;
  const std::string head(heading.substr(0, waits));
  const char* at = head.c_str();
  // The moment's number is read but not stored, and neither it nor %n counts in the result, so a
  // good heading gives 2.
  if (std::sscanf(at, "@%*d at %d,%d%n", &m.row, &m.column, &consumed) != 2)
    fault(line, "a moment gives the cursor as 'at row,column'");
  at += consumed;
  // " clear" has no number after it, so it must be taken off before the loop that reads pairs of
  // word and number.
  if (std::string_view(at).starts_with(" clear")) scroll = -1, at += 6;
  int value = 0;
  // The width 15 leaves room in word for the terminating zero.
  while (std::sscanf(at, " %15s %d%n", word, &value, &consumed) == 2) {
    if (std::string_view(word) == "scroll") scroll = value;
    else if (std::string_view(word) == "border") m.screen.border = value;
    else fault(line, "unknown word in a moment: " + std::string(word));
    at += consumed;
  }
  // Scrolling comes before any row line is applied, because those lines describe what still
  // differs after it.
  scroll_rows(m.screen, scroll);
  return m;
}

// Setting the text resets the row's colours to blank, so a blank row needs no colour line. The
// padding restores the trailing blanks that the writer cut off.
void set_row(Snapshot& s, int row, std::string_view text, std::size_t line) {
  std::u32string cells = decode_utf8(text);
  if (cells.size() > static_cast<std::size_t>(screen_columns)) fault(line, "row too long");
  cells.resize(static_cast<std::size_t>(screen_columns), U' ');
  s.text[row] = cells;
  s.colours[row] = blank_colours();
}

// The row's text must be set first, as the "=D" form colours only the cells that hold a character:
// after "A B", the line "  =8" gives "8.8" and then dots.
void set_colours(Snapshot& s, int row, std::string_view line_text, std::size_t line) {
  std::string& colours = s.colours[row];
  if (line_text.starts_with("  =") && line_text.size() == 4) {
    for (std::size_t c = 0; c < colours.size(); ++c)
      colours[c] = s.text[row][c] == U' ' ? '.' : line_text[3];
  } else if (line_text.starts_with("  :") && line_text.size() <= 3 + colours.size()) {
    std::string digits(line_text.substr(3));
    digits.resize(colours.size(), '.');
    colours = digits;
  } else {
    fault(line, "a colour line is '  =D' or '  :digits'");
  }
}

// Text and colours of row r, with the first column where they differ marked.
void show_row_difference(std::string& out, int row, const Snapshot& expected,
                         const Snapshot& actual) {
  // The caret line is padded to the width of the label and " expected |", so that ^ stands under
  // the first differing column. The printed column counts from 1.
  const auto mark = [&out](std::string_view label, const std::string& want,
                           const std::string& got, std::size_t first) {
    out += "  " + std::string(label) + " expected |" + want + "|\n";
    out += "  " + std::string(label) + " actual   |" + got + "|\n";
    out += "  " + std::string(label.size(), ' ') + "           " + std::string(first, ' ') +
           "^ column " + std::to_string(first + 1) + "\n";
  };
  const std::u32string& want = expected.text[row];
  const std::u32string& got = actual.text[row];
  out += "row " + std::to_string(row + 1) + "\n";
  // Colours are compared only when the texts agree; otherwise the text difference alone is shown.
  if (want != got) {
    std::size_t first = 0;
    while (first < want.size() && want[first] == got[first]) ++first;
    mark("text   ", encode_utf8(want), encode_utf8(got), first);
  } else {
    // The caller passes only unequal rows, so with equal texts the colours must differ somewhere
    // and the search needs no bound.
    std::size_t first = 0;
    while (expected.colours[row][first] == actual.colours[row][first]) ++first;
    out += "  text             |" + encode_utf8(want) + "|\n";
    mark("colours", expected.colours[row], actual.colours[row], first);
  }
}

std::string moment_heading(const Moment& m) {
  return m.waiting_for + " at " + std::to_string(m.row) + "," + std::to_string(m.column);
}

}  // namespace

// The console must have been attached before the first wait, since both the question and the
// cursor are read from it.
void Recorder::awaiting_input(const Frame& frame) {
  const Screen& screen = frame.screen;
  Moment m;
  const testing::Question q = testing::read_question(*console_);
  m.waiting_for = q.space_wait ? "space" : "line \"" + q.prompt + "\"";
  m.row = console_->row();
  m.column = console_->column();
  static constexpr char digits[] = "0123456789abcdef";
  for (int r = 0; r < screen_rows; ++r) {
    std::u32string& text = m.screen.text[r];
    std::string& colours = m.screen.colours[r];
    text.resize(screen_columns);
    colours.resize(screen_columns);
    for (int c = 0; c < screen_columns; ++c) {
      // Screen cells are addressed from 1, the snapshot's rows and columns from 0.
      const Cell& cell = screen.at(r + 1, c + 1);
      text[c] = cell.ch;
      // A blank cell gets '.' whatever its colour, so a recoloured blank is not a difference.
      // Other colours are one hexadecimal digit, which needs palette numbers from 0 to 15.
      colours[c] = cell.ch == U' ' ? '.' : digits[palette_number(cell.colour)];
    }
  }
  m.screen.border = palette_number(screen.border());
  moments_.push_back(std::move(m));
}

std::string write_transcript(const Transcript& transcript) {
  std::string out =
      "# The screen at every wait for input. Each moment gives the cursor, what the game\n"
      "# waits for, and the rows changed since the moment before, after clearing the screen\n"
      "# or scrolling its text rows up: the row's text, then its colours (=D: all characters\n"
      "# in colour D; :digits: one per cell, '.' blank). Then the bytes of RORUDO.HST.\n";
  Snapshot before = blank_snapshot();
  for (std::size_t i = 0; i < transcript.moments.size(); ++i) {
    const Moment& m = transcript.moments[i];
    // The scroll is chosen against the previous full screen, which is the state the parser will
    // hold when it reaches this heading.
    const int scroll = best_scroll(before, m.screen);
    out += "@" + std::to_string(i + 1) + " at " + std::to_string(m.row) + "," +
           std::to_string(m.column);
    if (scroll < 0) out += " clear";
    if (scroll > 0) out += " scroll " + std::to_string(scroll);
    if (m.screen.border != before.border) out += " border " + std::to_string(m.screen.border);
    out += " waits for " + m.waiting_for + "\n";
    // This puts before into the state the parser has after the heading, so the loop lists just the
    // rows that scrolling or clearing did not already produce.
    scroll_rows(before, scroll);
    for (int r = 0; r < screen_rows; ++r) {
      if (rows_equal(before, r, m.screen, r)) continue;
      char label[8];
      std::snprintf(label, sizeof label, "%02d|", r + 1);
      const std::u32string& text = m.screen.text[r];
      out += label + encode_utf8(text.substr(0, kept_length(text))) + "\n";
      if (kept_length(text) > 0) out += colour_line(text, m.screen.colours[r]) + "\n";
    }
    before = m.screen;
  }
  out += std::string(file_heading);
  // A missing file and an empty one stay distinct: the first is written as "missing", the second
  // as "0 bytes".
  if (!transcript.high_scores) return out + " missing\n";
  out += " " + std::to_string(transcript.high_scores->size()) + " bytes\n";
  return out + visible_bytes(*transcript.high_scores);
}

Transcript parse_transcript(std::string_view text) {
  Transcript transcript;
  Snapshot current = blank_snapshot();
  int last_row = -1;
  std::size_t number = 0;
  for (std::size_t start = 0; start < text.size();) {
    // Without a final newline find gives npos, and min turns that into the end of the text.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    ++number;
    if (line.starts_with(file_heading)) {
      // A moment's rows follow its heading, so its screen is complete only when the next heading
      // or this section begins, and is stored then.
      if (!transcript.moments.empty()) transcript.moments.back().screen = current;
      if (line.ends_with(" missing")) return transcript;
      // The start is clamped because substr throws when it lies beyond the end, as it would if the
      // heading were the last line without a newline.
      transcript.high_scores = bytes_from_visible(text.substr(std::min(end + 1, text.size())));
      return transcript;
    }
    start = end + 1;
    if (line.starts_with("#") || line.empty()) continue;
    if (line.starts_with("@")) {
      if (!transcript.moments.empty()) transcript.moments.back().screen = current;
      transcript.moments.push_back(moment_from_heading(line, current, number));
      current = transcript.moments.back().screen;
      // A colour line must follow a row of its own moment; resetting this rejects one that comes
      // straight after the heading.
      last_row = -1;
    } else if (line.size() >= 3 && line[2] == '|' && !transcript.moments.empty()) {
      // Labels count from 1, so "07|" sets row 6.
      last_row = std::stoi(std::string(line.substr(0, 2))) - 1;
      if (last_row < 0 || last_row >= screen_rows) fault(number, "no such row");
      set_row(current, last_row, line.substr(3), number);
    } else if (line.starts_with("  ") && last_row >= 0) {
      set_colours(current, last_row, line, number);
    } else {
      fault(number, "not a moment, a row or a colour line");
    }
  }
  // This is reached only when the text ends before the heading, as a transcript cut short does.
  throw std::runtime_error("the transcript has no " + std::string(file_heading) + " section");
}

// Moments are compared first, then their number, then the file's bytes, and only the first
// difference is reported. The result's moment counts from 1 and is 0 for the last two kinds; an
// empty text means that nothing differs.
Difference describe_difference(const Transcript& expected, const Transcript& actual) {
  const std::size_t common = std::min(expected.moments.size(), actual.moments.size());
  for (std::size_t i = 0; i < common; ++i) {
    const Moment& want = expected.moments[i];
    const Moment& got = actual.moments[i];
    const bool same_wait = moment_heading(want) == moment_heading(got);
    if (same_wait && want.screen == got.screen) continue;
    std::string out = "moment " + std::to_string(i + 1) + " of " +
                      std::to_string(expected.moments.size()) + ": the game waits for " +
                      moment_heading(got) + "\n";
    if (!same_wait) out += "  expected it to wait for " + moment_heading(want) + "\n";
    if (want.screen.border != got.screen.border)
      out += "  border expected " + std::to_string(want.screen.border) + ", actual " +
             std::to_string(got.screen.border) + "\n";
    int shown = 0;
    // At most eight differing rows are printed, to keep the message readable when the whole screen
    // has changed.
    for (int r = 0; r < screen_rows && shown < 8; ++r) {
      if (rows_equal(want.screen, r, got.screen, r)) continue;
      show_row_difference(out, r, want.screen, got.screen);
      ++shown;
    }
    return {i + 1, out};
  }
  if (expected.moments.size() != actual.moments.size()) {
    std::string out = "the game waited " + std::to_string(actual.moments.size()) +
                      " times; the transcript has " + std::to_string(expected.moments.size()) +
                      " moments\n";
    // The shared moments are equal by now and the lengths differ, so the longer list does have an
    // entry at index common.
    const auto& longer = actual.moments.size() > common ? actual : expected;
    out += "  the first moment beyond the other: " + moment_heading(longer.moments[common]) + "\n";
    return {0, out};
  }
  if (expected.high_scores != actual.high_scores) {
    // Comparing the visible form lets control bytes show up in the message as escapes.
    const auto shown = [](const std::optional<std::string>& bytes) {
      return bytes ? visible_bytes(*bytes) : std::string("missing\n");
    };
    const std::string want = shown(expected.high_scores);
    const std::string got = shown(actual.high_scores);
    // This ends as the start of the first line that differs. Everything before it is equal, so the
    // offset fits both texts: with "AB<LF>", a line break and then "CD" against "CE", it is 7 and
    // the message shows CD and CE.
    std::size_t line_start = 0;
    for (std::size_t at = 0; at < std::min(want.size(), got.size()) && want[at] == got[at]; ++at)
      if (want[at] == '\n') line_start = at + 1;
    const auto line_of = [line_start](const std::string& s) {
      return s.substr(line_start, s.find('\n', line_start) - line_start);
    };
    return {0, "RORUDO.HST differs\n  expected |" + line_of(want) + "|\n  actual   |" +
                   line_of(got) + "|\n"};
  }
  return {};
}

}  // namespace vorn::replay
