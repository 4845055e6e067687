// The main of every GoogleTest program here: GoogleTest's own, except that where the
// environment variable CI is set, a test that skips (GTEST_SKIP) fails instead, with the
// reason it gave, so that a green CI run means every test ran. A test that needs root
// (testing/skips.h) still skips on a runner that is not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "testing/skips.h"

namespace {

bool strict() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && *ci != '\0';
}

// Turns a skip into a failure when the test ends, before the printer reports it.
class NoSkipsUnderCi : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo& test) override {
    const ::testing::TestResult& result = *test.result();
    if (!result.Skipped()) return;
    for (int k = 0; k < result.total_part_count(); ++k) {
      const ::testing::TestPartResult& part = result.GetTestPartResult(k);
      if (part.skipped() && !std::string_view(part.message()).starts_with(vorn::testing::needs_root))
        ADD_FAILURE() << "CI is set, so this test may not skip; it skipped at "
                      << (part.file_name() ? part.file_name() : "?") << ":"
                      << part.line_number() << ": " << part.message();
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listeners hear of a test's end in the reverse order of their appending: this one
  // before the printer, which then reports the test as failed rather than skipped.
  if (strict()) ::testing::UnitTest::GetInstance()->listeners().Append(new NoSkipsUnderCi);
  return RUN_ALL_TESTS();
}
