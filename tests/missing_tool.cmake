# The test that stands for one whose tool was missing when the build was configured:
# it says so and skips, unless the environment variable CI is set, when it fails.
# Run as: cmake -DREASON=<what is missing and why it matters> -P missing_tool.cmake
if(NOT "$ENV{CI}" STREQUAL "")
  message(FATAL_ERROR "${REASON}; CI is set, so the test may not skip")
endif()
message("SKIPPED: ${REASON}")
