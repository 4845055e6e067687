// A GoogleTest program with a test that skips, one that skips for want of root and one
// that passes, for the check of the rule that a skip fails where CI is set.
#include <gtest/gtest.h>

#include "testing/skips.h"

TEST(SkipRuleProbe, Skips) { GTEST_SKIP() << "the probe tool is missing"; }
TEST(SkipRuleProbe, NeedsRoot) { GTEST_SKIP() << vorn::testing::needs_root << "the probe user"; }
TEST(SkipRuleProbe, Passes) { SUCCEED(); }
