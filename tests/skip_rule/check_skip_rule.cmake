# Each language's skip rule, run without CI and with it: without, the test says why and
# skips (exit 77, or GoogleTest's and CMake's own marks); with CI set, it fails (a status
# other than 0 and 77) and still gives the reason. A language whose interpreter the build
# did not find is left out: its tests are then missing-tool tests, the CMake row. (No
# semicolons in the commands: CMake would split them there.)

set(reason "the probe tool is missing")
set(failures "")

# check(<language> <what a skip prints> <command>...)
function(check language skipped)
  foreach(ci "" "true")
    set(env --unset=CI)
    if(ci)
      list(APPEND env CI=${ci})
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${ARGN}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    string(FIND "${out}" "${reason}" gives_reason)
    string(FIND "${out}" "${skipped}" says_skipped)
    set(failure "")
    if(gives_reason EQUAL -1)
      set(failure "the reason is not given")
    elseif(NOT ci AND (says_skipped EQUAL -1 OR NOT status MATCHES "^(0|77)$"))
      set(failure "not skipped")
    elseif(ci AND (NOT says_skipped EQUAL -1 OR status MATCHES "^(0|77)$"))
      set(failure "skipped, not failed")
    endif()
    if(failure)
      set(failures "${failures}${language}, CI='${ci}': ${failure} (status ${status}):\n${out}\n"
          PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

check(GoogleTest "[  SKIPPED ] SkipRuleProbe.Skips" ${GTEST_PROGRAM}
      --gtest_filter=SkipRuleProbe.Skips:SkipRuleProbe.Passes)

# A test that needs root skips on a runner that is not root, CI or no CI.
execute_process(COMMAND ${CMAKE_COMMAND} -E env CI=true ${GTEST_PROGRAM}
                        --gtest_filter=SkipRuleProbe.NeedsRoot
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(FIND "${out}" "[  SKIPPED ] SkipRuleProbe.NeedsRoot" says_skipped)
string(FIND "${out}" "needs root: the probe user" gives_reason)
if(NOT status EQUAL 0 OR says_skipped EQUAL -1 OR gives_reason EQUAL -1)
  set(failures "${failures}GoogleTest, CI='true': a test that needs root did not skip "
               "(status ${status}):\n${out}\n")
endif()
check(CMake "SKIPPED: ${reason}" ${CMAKE_COMMAND} "-DREASON=${reason}"
      -P ${SOURCE_DIR}/tests/missing_tool.cmake)
if(PYTHON)
  string(CONCAT code "import sys\nsys.path.insert(0, '${SOURCE_DIR}/tests/e2e')\n"
                     "import harness\nharness.skip('${reason}')")
  check(Python "SKIP: ${reason}" ${PYTHON} -B -c "${code}")
endif()
if(NODE)
  check(Node "SKIPPED: ${reason}" ${NODE} --input-type=module -e
        "import { skip } from '${SOURCE_DIR}/tests/web/browser.mjs'\nskip('${reason}')")
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
