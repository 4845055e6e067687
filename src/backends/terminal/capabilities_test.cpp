// Delays in a description's strings are dropped, and nothing else is.
#include "backends/terminal/capabilities.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace vorn::terminal {
namespace {

struct DelayCase {
  std::string_view text;
  std::string_view sent;
};

TEST(WithoutDelays, DropsEveryFormOfDelayAndKeepsTheRest) {
  constexpr std::array<DelayCase, 8> cases{{
      {"\x1b[H\x1b[J$<50>", "\x1b[H\x1b[J"},
      {"\x1b[m\x0f$<2>", "\x1b[m\x0f"},
      {"$<5>\x1b[%i%p1%d;%p2%dH", "\x1b[%i%p1%d;%p2%dH"},  // before the parameters too
      {"\x1b[L$<2.5*/>", "\x1b[L"},                         // by lines, mandatory
      {"a$<3/>b$<1*>c", "abc"},
      {"$<>", "$<>"},      // no delay in it
      {"$<x>", "$<x>"},    // nor in this
      {"cost $<5", "cost $<5"},  // never closed
  }};
  for (const DelayCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(without_delays(c.text), c.sent);
  }
}

}  // namespace
}  // namespace vorn::terminal
