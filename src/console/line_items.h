#pragma once
// Turning a typed line into the game's text and number items.
#include <string>
#include <string_view>

namespace vorn {

// Leading blanks, tabs and line feeds are skipped; a line starting with a double
// quote gives the text up to the next quote, otherwise the text up to the first comma.
std::string first_text_item(std::string_view line);

// Leading blanks are skipped, then as much as forms a number: decimal (with a fraction
// and an exponent) or &H, &O, &B forms. Anything else reads as 0; what follows is ignored.
double first_number_item(std::string_view line);

}  // namespace vorn
