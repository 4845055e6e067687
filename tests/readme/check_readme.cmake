# Checks the README's play and test commands against the presets and .ci/run:
# the play command's program is what the release preset builds, the release preset needs
# neither GoogleTest nor Google Benchmark and builds no tests, .ci/run runs the test
# command as the README writes it, and the README's install line for the tests names
# exactly the packages .ci/tools lists (what .ci/run installs).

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

readme_command("Build and play" play)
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
set(found FALSE)
foreach(line IN LISTS ci_lines)
  string(STRIP "${line}" line)
  if(line STREQUAL test)
    set(found TRUE)
  endif()
endforeach()
if(NOT found)
  message(FATAL_ERROR "the README's test command \"${test}\" is not a line of .ci/run")
endif()

# The README's install line under "## Test", its continued lines joined: its packages, and
# the one that a shell asks for only where its command is missing.
file(READ ${SOURCE_DIR}/README.md readme)
string(REGEX REPLACE "\\\\\n *" "" readme "${readme}")
string(REGEX MATCH "\n## Test\n[^#]*\n    sudo apt-get install ([^\n]+)" install "${readme}")
if(install STREQUAL "")
  message(FATAL_ERROR "the README has no install line under \"## Test\"")
endif()
set(install "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\\$\\(command -v [^ ]+ >/dev/null \\|\\| echo ([^ )]+)\\)" "\\1" install
       "${install}")
separate_arguments(readme_packages UNIX_COMMAND "${install}")
list(SORT readme_packages)
file(STRINGS ${SOURCE_DIR}/.ci/tools tool_lines REGEX "^[^# ]")
set(ci_packages "")
foreach(line IN LISTS tool_lines)
  string(REGEX MATCH "^[^ ]+" package "${line}")
  list(APPEND ci_packages ${package})
endforeach()
list(SORT ci_packages)
if(NOT readme_packages STREQUAL ci_packages)
  message(FATAL_ERROR "the README's install line for the tests names ${readme_packages}; "
                      ".ci/tools, what CI installs, ${ci_packages}")
endif()
message(STATUS "play: ${play}\ntest: ${test}\npackages: ${readme_packages}")
