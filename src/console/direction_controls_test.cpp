// Controls of the writing direction in a text, written or typed: the text keeps them, the
// screen shows each as '?' in a cell of its own, so no back-end passes one on.
#include <gtest/gtest.h>

#include <string>

#include "console/key.h"
#include "console/utf8.h"
#include "testing/rig.h"
#include "testing/screen_checks.h"

namespace vorn {
namespace {

using testing::row_is;

constexpr char32_t direction_controls[] = {0x202a, 0x202b, 0x202c, 0x202d, 0x202e, 0x2066,
                                           0x2067, 0x2068, 0x2069, 0x200e, 0x200f, 0x061c};

TEST(DirectionControls, AWrittenTextShowsEachAsAQuestionMark) {
  for (const char32_t control : direction_controls) {
    SCOPED_TRACE(static_cast<unsigned>(control));
    testing::Rig rig;
    rig.console.write_text("Ann" + encode_utf8(control) + "nna  (2026)");
    EXPECT_TRUE(row_is(rig.console.screen(), 1, "Ann?nna  (2026)"));
    EXPECT_EQ(rig.console.column(), 16);
  }
}

TEST(DirectionControls, AnItemHoldingThemFitsTheRowAsShown) {
  testing::Rig rig;
  rig.console.write_text(std::string(72, '-'));
  // Ten columns as shown, so it does not fit the eight left and starts the next row.
  rig.console.write_text("\u202e\u2066abcdefgh");
  EXPECT_TRUE(row_is(rig.console.screen(), 1, std::string(72, '-')));
  EXPECT_TRUE(row_is(rig.console.screen(), 2, "??abcdefgh"));
}

TEST(DirectionControls, ATypedLineKeepsThemAndShowsThemAsQuestionMarks) {
  testing::Rig rig;
  rig.keys.type("Ann\u202enn\u200fa").press(key::backspace).press(key::backspace).press(
      key::enter);
  EXPECT_EQ(rig.console.read_line("Enter your name:", false), "Ann\u202enn");
  EXPECT_TRUE(row_is(rig.console.screen(), 1, "Enter your name:Ann?nn"));
}

}  // namespace
}  // namespace vorn
