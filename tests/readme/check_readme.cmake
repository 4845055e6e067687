# Checks the README's play and test commands against the presets and .ci/run:
# the play command's program is what the release preset builds, the release preset needs
# neither GoogleTest nor Google Benchmark and builds no tests, and .ci/run runs the test
# command as the README writes it.

# The first indented line under a README heading.
function(readme_command heading out)
  file(STRINGS ${SOURCE_DIR}/README.md lines)
  set(inside FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^## ")
      set(inside FALSE)
      if(line STREQUAL "## ${heading}")
        set(inside TRUE)
      endif()
    elseif(inside AND line MATCHES "^    [^ ]")
      string(SUBSTRING "${line}" 4 -1 command)
      set(${out} "${command}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "the README has no command under \"## ${heading}\"")
endfunction()

readme_command("Play" play)
readme_command("Test" test)

# The play command builds the release preset and then starts a program by its path.
foreach(step "cmake --preset release" "cmake --build --preset release")
  string(FIND "${play}" "${step}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the README's play command does not run \"${step}\": ${play}")
  endif()
endforeach()
if(NOT play MATCHES "&& \\./([^ ;&|]+)$")
  message(FATAL_ERROR "the README's play command does not end by starting ./<program>: ${play}")
endif()
set(program "${CMAKE_MATCH_1}")

file(READ ${SOURCE_DIR}/CMakePresets.json presets)
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
set(binary_dir "")
foreach(i RANGE ${last})
  string(JSON name GET "${presets}" configurePresets ${i} name)
  if(name STREQUAL "release")
    string(JSON binary_dir GET "${presets}" configurePresets ${i} binaryDir)
  endif()
endforeach()
string(REPLACE "\${sourceDir}/" "" binary_dir "${binary_dir}")
if(binary_dir STREQUAL "" OR NOT program MATCHES "^${binary_dir}/(.+)$")
  message(FATAL_ERROR "the README starts ./${program}, outside the release preset's build "
                      "folder \"${binary_dir}\"")
endif()
set(inside_build "${CMAKE_MATCH_1}")

# Configure the release preset for real, in a folder of its own, as if neither test
# framework were installed.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} --preset release -B ${WORK_DIR}
          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the release preset does not configure without GoogleTest and Google "
                      "Benchmark:\n${output}")
endif()
execute_process(COMMAND ninja -C ${WORK_DIR} -t query ${inside_build}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the release preset builds no ${inside_build}, which the README's play "
                      "command starts as ./${program}")
endif()
execute_process(COMMAND ninja -C ${WORK_DIR} -t targets all OUTPUT_VARIABLE targets)
foreach(unwanted "_tests:" "_bench:" "terminal_bytes:" "_corpus:")
  string(FIND "${targets}" "${unwanted}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the release preset builds more than the game (${unwanted})")
  endif()
endforeach()
file(STRINGS ${WORK_DIR}/CMakeCache.txt werror REGEX "^VORN_WERROR:")
if(NOT werror MATCHES "=OFF$")
  message(FATAL_ERROR "the release preset turns warnings into errors (${werror})")
endif()
file(REMOVE_RECURSE ${WORK_DIR})

# CI runs the README's test command, as it is written.
file(STRINGS ${SOURCE_DIR}/.ci/run ci_lines)
list(FIND ci_lines "${test}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the README's test command \"${test}\" is not a line of .ci/run")
endif()
message(STATUS "play: ${play}\ntest: ${test}")
