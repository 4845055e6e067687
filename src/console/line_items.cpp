/*
 * Reads one item from the front of a typed line, as text or as a number. Both readers skip leading
 * blanks first and never report an error: odd input gives an empty text or 0. Numbers go either to
 * the based reader, after an ampersand, or to the decimal one, and each of these stops at the
 * first character that does not fit.
 */
#include "console/line_items.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vorn {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The digit's value in the given base, or -1.
int digit_value(char c, int base) {
  int v = -1;
  if (is_digit(c)) v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  // A digit too large for the base ends the number: 9 in base 8 gives -1.
  return v < base ? v : -1;
}

// Each digit shifts the earlier ones up: "1F" in base 16 is 1, then 1 * 16 + 15 = 31. No digits
// give 0.
double read_based(std::string_view digits, int base) {
  double value = 0;
  for (char c : digits) {
    const int v = digit_value(c, base);
    if (v < 0) break;
    value = value * base + v;
  }
  return value;
}

// Copies only the characters that form a number, then converts the copy, so trailing text never
// reaches strtod.
double read_decimal(std::string_view text) {
  std::size_t i = 0;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool any_digit = false;
  while (i < text.size() && is_digit(text[i])) {
    number += text[i++];
    any_digit = true;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && is_digit(text[i])) {
      number += text[i++];
      any_digit = true;
    }
  }
  // A lone sign or point is not a number.
  if (!any_digit) return 0;
  // An exponent counts only when digits follow it: "2e" is 2.
  if (i < text.size() && std::strchr("eEdD", text[i]) != nullptr) {
    std::size_t j = i + 1;
    // The letter is rewritten as e because strtod does not know D: "1.5D1" becomes "1.5e1", which
    // is 15.
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    bool exponent_digits = false;
    while (j < text.size() && is_digit(text[j])) {
      exponent += text[j++];
      exponent_digits = true;
    }
    if (exponent_digits) number += exponent;
  }
  const double value = std::strtod(number.c_str(), nullptr);
  return std::isfinite(value) ? value : (value < 0 ? -HUGE_VAL : HUGE_VAL);
}

}  // namespace

std::string first_text_item(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && (line[start] == ' ' || line[start] == '\t' || line[start] == '\n'))
    ++start;
  line.remove_prefix(start);
  if (!line.empty() && line.front() == '"') {
    line.remove_prefix(1);
    // Without a closing quote find gives npos, and substr then takes the rest of the line.
    return std::string(line.substr(0, line.find('"')));
  }
  return std::string(line.substr(0, line.find(',')));
}

double first_number_item(std::string_view line) {
  // Only spaces are skipped here, not tabs, so a tab before a digit makes the line read as 0.
  std::size_t start = 0;
  while (start < line.size() && line[start] == ' ') ++start;
  line.remove_prefix(start);
  if (line.size() >= 2 && line[0] == '&') {
    switch (line[1]) {
      case 'H': case 'h': return read_based(line.substr(2), 16);
      case 'O': case 'o': return read_based(line.substr(2), 8);
      case 'B': case 'b': return read_based(line.substr(2), 2);
      // Starts at index 1, as no base letter has to be skipped: 1 * 8 + 7 = 15.
      default: return read_based(line.substr(1), 8);  // "&17" is octal as well
    }
  }
  return read_decimal(line);
}

}  // namespace vorn
