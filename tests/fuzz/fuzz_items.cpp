// Fuzzes the text and number items of a typed line and the number format they read back.
// The whole input is the typed line; its first bytes double as a float and a double.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "console/line_items.h"
#include "console/number_format.h"
#include "fuzz_check.h"

namespace {

using vorn::fuzz::check;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view after_leading(std::string_view line, std::string_view skipped) {
  const std::size_t start = line.find_first_not_of(skipped);
  return start == std::string_view::npos ? std::string_view{} : line.substr(start);
}

void check_text_item(std::string_view line) {
  const std::string item = vorn::first_text_item(line);
  const std::string_view rest = after_leading(line, " \t\n");
  if (!rest.empty() && rest.front() == '"') {
    const std::string_view inside = rest.substr(1);
    check(inside.substr(0, item.size()) == item, "a quoted item is the start of the quoted text");
    check(item.find('"') == std::string::npos, "a quoted item holds no quote");
    check(item.size() == inside.size() || inside[item.size()] == '"',
          "a quoted item runs to the closing quote or the end of the line");
  } else {
    check(rest.substr(0, item.size()) == item, "a plain item is the start of the line");
    check(item.find(',') == std::string::npos, "a plain item holds no comma");
    check(item.size() == rest.size() || rest[item.size()] == ',',
          "a plain item runs to the first comma or the end of the line");
  }
}

bool same_number(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

void check_number_item(std::string_view line) {
  const double value = vorn::first_number_item(line);
  check(!std::isnan(value), "a number item is never NaN");
  // A comma is never part of a number, so whatever follows one cannot change the item.
  check(same_number(value, vorn::first_number_item(line.substr(0, line.find(',')))),
        "text after a comma does not change the number item");
  const std::string_view rest = after_leading(line, " ");
  if (rest.empty()) {
    check(value == 0, "an empty line reads as 0");
    return;
  }
  const char lead = rest.front();
  if (!is_digit(lead) && lead != '.' && lead != '+' && lead != '-' && lead != '&')
    check(value == 0, "a line that cannot start a number reads as 0");
  if (is_digit(lead) || lead == '.')
    check(vorn::first_number_item("-" + std::string(rest)) == -value, "a minus sign negates");
}

// The body between the sign place and the closing blank: "0", or digits with at most
// one point, then perhaps an exponent.
void check_format_shape(float x, const std::string& shown) {
  check(shown.size() >= 3, "a number shows a sign place, digits and a blank");
  check(shown.back() == ' ', "a number ends with one blank");
  check(shown.front() == (x < 0 ? '-' : ' '), "the sign place is a minus only for negatives");
  const std::string body = shown.substr(1, shown.size() - 2);
  if (x == 0) {
    check(body == "0", "zero shows as 0");
    return;
  }
  check(body.front() != '0', "no zero before the point, no leading zeros");
  const std::string mantissa = body.substr(0, body.find('E'));
  int digits = 0;  // significant ones: the zeros after the point of .0005 do not count
  for (char c : mantissa) {
    check(is_digit(c) || c == '.', "the digits are digits and one point");
    if (is_digit(c) && (digits > 0 || c != '0')) ++digits;
  }
  check(std::count(mantissa.begin(), mantissa.end(), '.') <= 1, "at most one point");
  check(digits >= 1 && digits <= 7, "at most 7 significant digits");
  if (mantissa.find('.') != std::string::npos)
    check(mantissa.back() != '0' && mantissa.back() != '.', "no trailing zeros after the point");
}

void check_format_reads_back(float x) {
  if (!std::isfinite(x)) return;
  const std::string shown = vorn::format_number(x);
  check_format_shape(x, shown);
  const double back = vorn::first_number_item(shown);
  // Seven significant digits: the reading is within half a unit of the seventh digit.
  check(std::fabs(back - x) <= 5.000001e-7 * std::fabs(x), "a shown number reads back within 7 digits");
  const bool few_digits = std::fabs(x) < 1e6 && std::nearbyint(2.0 * x) == 2.0 * x;
  if (few_digits) check(static_cast<float>(back) == x, "halves and whole numbers read back exactly");
  check(vorn::format_number(static_cast<float>(back)) == shown, "a number read back shows the same");
}

void check_rounding(double v) {
  const int whole = vorn::round_half_even(v);
  if (std::isnan(v) || std::fabs(v) >= 2147483647.0) return;
  const double distance = std::fabs(whole - v);
  check(distance <= 0.5, "rounding gives the nearest whole number");
  if (distance == 0.5) check(whole % 2 == 0, "an exact half goes to the even neighbour");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  check_text_item(line);
  check_number_item(line);
  if (size >= sizeof(float)) {
    float x;
    std::memcpy(&x, data, sizeof x);
    check_format_reads_back(x);
  }
  if (size >= sizeof(double)) {
    double v;
    std::memcpy(&v, data, sizeof v);
    check_rounding(v);
  }
  return 0;
}
