/*
 * Turns one cell of a frame into the text the line output prints for it. A cell inside a rule or
 * held span gets the reading for that meaning, any other its own character and marks. The readings
 * keep no state, so joining a row's cells from left to right gives the row's text.
 */
#include "backends/lines/cell_reading.h"

#include "console/character_width.h"
#include "console/utf8.h"

namespace vorn::lines {

namespace {

std::string shown_text(const Screen& screen, const Cell& cell) {
  if (cell.part == CellPart::right) return {};
  std::string text;
  append_utf8(text, control_character(cell.ch) ? U'?' : cell.ch);
  // A control character among the marks is dropped without a '?', as the cell already shows
  // something.
  for (char32_t mark : screen.marks(cell))
    if (!control_character(mark)) append_utf8(text, mark);
  return text;
}

const MeaningSpan* span_at(const Frame& frame, int row, int column) {
  for (const MeaningSpan& span : frame.meanings)
    if (span.row == row && column >= span.first && column <= span.last) return &span;
  return nullptr;
}

// A character of its own, not a blank nor the right half of one before it.
bool shows_character(const Cell& cell) { return cell.ch != U' ' && cell.part != CellPart::right; }

std::string rule_reading(const Frame& frame, const MeaningSpan& span, int row, int column) {
  // A rule the wrap carried on from the row above was said there.
  const bool carried_on = column == 1 && frame.wraps(row - 1) &&
                          frame.meaning_at(row - 1, screen_columns) == Meaning::rule;
  // Of a rule over columns 1 to 80, column 1 gives the words and the others nothing.
  return column == span.first && !carried_on ? std::string(rule_words) : std::string();
}

std::string held_reading(const Frame& frame, const MeaningSpan& span, int row, int column) {
  const Screen& screen = frame.screen;
  std::string text = shown_text(screen, screen.at(row, column));
  if (!shows_character(screen.at(row, column))) return text;
  // In a held "Knife" the K finds the n after it and stays plain; the e finds only blanks up to
  // the span's end and takes the words.
  for (int after = column + 1; after <= span.last; ++after)
    if (shows_character(screen.at(row, after))) return text;
  return text + " " + std::string(held_words);
}

}  // namespace

std::string cell_reading(const Frame& frame, int row, int column) {
  const MeaningSpan* span = frame.meanings.empty() ? nullptr : span_at(frame, row, column);
  if (span != nullptr && span->meaning == Meaning::rule)
    return rule_reading(frame, *span, row, column);
  if (span != nullptr && span->meaning == Meaning::held)
    return held_reading(frame, *span, row, column);
  return shown_text(frame.screen, frame.screen.at(row, column));
}

}  // namespace vorn::lines
