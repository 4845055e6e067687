// A GoogleTest program with one test that skips and one that passes, for the check of the
// rule that a skip fails where CI is set.
#include <gtest/gtest.h>

TEST(SkipRuleProbe, Skips) { GTEST_SKIP() << "the probe tool is missing"; }
TEST(SkipRuleProbe, Passes) { SUCCEED(); }
