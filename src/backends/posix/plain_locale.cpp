/*
 * Switches character handling to UTF-8 only when the locale in force reports glibc's name for
 * ASCII.
 */
#include "backends/posix/plain_locale.h"

#include <clocale>
#include <string_view>

#include <langinfo.h>

namespace vorn::posix {

void take_plain_locale_as_utf8() {
  const char* codeset = nl_langinfo(CODESET);
  if (codeset != nullptr && std::string_view(codeset) == "ANSI_X3.4-1968")
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace vorn::posix
