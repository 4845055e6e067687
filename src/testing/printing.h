#pragma once
// Keys and colours as test failures show them: by name, where GoogleTest would show bytes.
#include <ostream>

#include "console/colour.h"
#include "console/key.h"

namespace vorn {

void PrintTo(const Key& key, std::ostream* out);
void PrintTo(Colour colour, std::ostream* out);

}  // namespace vorn
