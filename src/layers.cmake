# Layers run one way, and the build says so. Every include of every file under src/ is read
# (quoted, angled, relative or not) by layer_rule.cmake before anything is compiled, and an
# include a file's layer may not make stops the build with the reason.

# The one table of who may include whom, from the bottom up. A file may include the headers
# of its own folder and of the folders its row sees; a folder without a row of its own is
# its parent's. A row for a file lets it alone use more of the system than its folder.
#   TESTS  what the folder's *_test.cpp files see besides (every test sees testing/)
#   SYSTEM which of the system's header groups below it may use; tests may use all but the
#          platforms (curses, emscripten)
#   LIBRARIES  its targets, whose links must keep to what the row sees
set(vorn_layers "")
function(vorn_layer where)
  cmake_parse_arguments(PARSE_ARGV 1 row "" "WHAT" "SEES;TESTS;SYSTEM;LIBRARIES")
  string(REPLACE "/" "_" key "${where}")
  if(where MATCHES "\\.(cpp|h)$")  # a file: its folder's row, with more of the system
    get_filename_component(folder ${where} DIRECTORY)
    string(REPLACE "/" "_" folder_key "${folder}")
    set(row_SEES ${vorn_layer_${folder_key}_sees})
    set(row_TESTS ${vorn_layer_${folder_key}_tests})
    set(row_WHAT "${vorn_layer_${folder_key}_what}")
    list(APPEND row_SYSTEM ${vorn_layer_${folder_key}_system})
  endif()
  set(vorn_layer_${key}_sees ${row_SEES} PARENT_SCOPE)
  set(vorn_layer_${key}_tests ${row_TESTS} PARENT_SCOPE)
  set(vorn_layer_${key}_system ${row_SYSTEM} PARENT_SCOPE)
  set(vorn_layer_${key}_libraries ${row_LIBRARIES} PARENT_SCOPE)
  set(vorn_layer_${key}_what "${row_WHAT}" PARENT_SCOPE)
  set(vorn_layers ${vorn_layers} ${where} PARENT_SCOPE)
endfunction()

set(phases school journey mission results)
vorn_layer(console WHAT "the console, the ground floor"
           LIBRARIES vorn_console vorn_screens)
vorn_layer(console/system_clock.cpp SYSTEM clock)    # the real clock, for every back-end
vorn_layer(console/random_source.h SYSTEM random)    # the real source of the game's draws
vorn_layer(game WHAT "the game's state and tables" SEES console LIBRARIES vorn_state)
vorn_layer(school WHAT "a phase" SEES game console LIBRARIES vorn_school)
vorn_layer(results WHAT "the last phase, with RORUDO.HST" SEES game console
           SYSTEM files LIBRARIES vorn_results)
vorn_layer(journey WHAT "a phase that may end in the failure ending" SEES results game console
           LIBRARIES vorn_journey)
vorn_layer(mission WHAT "a phase with the journey's casualties" SEES journey results game console
           LIBRARIES vorn_mission)
vorn_layer(game/driver WHAT "the phase script" SEES ${phases} game console LIBRARIES vorn_game)
vorn_layer(game/main WHAT "the programs, a back-end under the driver"
           SEES game/driver game console backends/terminal backends/lines backends/web
                backends/kept
           SYSTEM files terminal clock system LIBRARIES vorn_options)
vorn_layer(backends/posix WHAT "what the native back-ends share of the system"
           SYSTEM files terminal clock system LIBRARIES vorn_posix)
vorn_layer(backends/terminal WHAT "the terminal's back-end" SEES backends/posix console
           TESTS testing/terminal SYSTEM curses files terminal clock system
           LIBRARIES vorn_terminal)
vorn_layer(backends/lines WHAT "the line mode's back-end" SEES backends/posix console TESTS game
           SYSTEM files terminal clock system LIBRARIES vorn_lines)
vorn_layer(backends/kept WHAT "a game kept as it is played, to take it up again"
           SEES console TESTS game/driver game LIBRARIES vorn_kept)
vorn_layer(backends/web WHAT "the page's back-end" SEES backends/kept console
           SYSTEM emscripten files clock LIBRARIES vorn_web)
vorn_layer(testing WHAT "the tests' keys, clock, draws and screens" SEES ${phases} game console
           SYSTEM files terminal clock random system LIBRARIES vorn_testing)
vorn_layer(testing/whole_game WHAT "the whole game in one process, for tests and benchmarks"
           SEES testing game/driver game console SYSTEM files clock random system
           LIBRARIES vorn_whole_game)
vorn_layer(testing/terminal WHAT "the terminal back-end's test fixtures and models"
           SEES testing backends/terminal backends/posix console
           SYSTEM files terminal clock random system LIBRARIES vorn_terminal_models)

# The system's headers by what they reach, each group with the reason a layer without it
# hears. <filesystem> is in none: a path is what the seams hand on; only results/ opens it.
set(vorn_group_curses curses.h ncurses.h term.h termcap.h unctrl.h panel.h menu.h form.h
                      ncurses_dll.h ncursesw/* ncurses/*)
set(vorn_group_curses_why "curses is the terminal back-end's alone")
set(vorn_group_emscripten emscripten.h emscripten/*)
set(vorn_group_emscripten_why "emscripten is the page's alone")
set(vorn_group_terminal termios.h sys/ioctl.h pty.h poll.h sys/poll.h sys/select.h sys/epoll.h
                        signal.h csignal)
set(vorn_group_terminal_why
    "the terminal, its keys and its signals reach the game only through the keyboard and display seams")
set(vorn_group_clock ctime time.h chrono sys/time.h sys/times.h sys/timerfd.h)
set(vorn_group_clock_why "the time reaches the game only through the Clock seam")
set(vorn_group_random random sys/random.h)
set(vorn_group_random_why "every draw comes from the one Random source the game is given")
set(vorn_group_files unistd.h fcntl.h fstream dirent.h sys/stat.h sys/file.h sys/types.h
                     sys/xattr.h sys/acl.h acl/*)
set(vorn_group_files_why "the file system is the high-score file's alone (results/)")
set(vorn_group_system sys/* pthread.h thread spawn.h dlfcn.h grp.h pwd.h)
set(vorn_group_system_why "the operating system is the back-ends' alone")
set(vorn_groups curses emscripten terminal clock random files system)

if(CMAKE_SCRIPT_MODE_FILE)  # layer_rule.cmake reads the table alone
  return()
endif()

# The links of every library keep to its row: no target reaches a layer its row does not see.
set(library_layers "")
foreach(where IN LISTS vorn_layers)
  string(REPLACE "/" "_" key "${where}")
  foreach(library IN LISTS vorn_layer_${key}_libraries)
    set(layer_of_${library} ${where})
  endforeach()
endforeach()
foreach(where IN LISTS vorn_layers)
  string(REPLACE "/" "_" key "${where}")
  foreach(library IN LISTS vorn_layer_${key}_libraries)
    if(NOT TARGET ${library})
      continue()
    endif()
    get_target_property(links ${library} LINK_LIBRARIES)
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(NOT DEFINED layer_of_${link} OR layer_of_${link} STREQUAL where)
        continue()
      endif()
      if(NOT layer_of_${link} IN_LIST vorn_layer_${key}_sees)
        string(REPLACE ";" ", " seen "${vorn_layer_${key}_sees}")
        message(SEND_ERROR "${library} links ${link}, but ${where} (${vorn_layer_${key}_what}) "
                           "may not reach ${layer_of_${link}}: it sees only ${seen} (src/layers.cmake)")
      endif()
    endforeach()
  endforeach()
endforeach()

# Before anything is compiled, every include is read; the check runs again when a file changes.
file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp
     ${PROJECT_SOURCE_DIR}/src/*.h)
set(layer_stamp ${PROJECT_BINARY_DIR}/layers/every_include_checked)
add_custom_command(OUTPUT ${layer_stamp}
                   COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src
                           -DSTAMP=${layer_stamp} -P ${CMAKE_CURRENT_LIST_DIR}/layer_rule.cmake
                   DEPENDS ${sources} ${CMAKE_CURRENT_LIST_DIR}/layers.cmake
                           ${CMAKE_CURRENT_LIST_DIR}/layer_rule.cmake
                   COMMENT "Checking that every include keeps to its layer"
                   VERBATIM)
add_custom_target(vorn_layer_rule DEPENDS ${layer_stamp})
foreach(where IN LISTS vorn_layers)
  string(REPLACE "/" "_" key "${where}")
  foreach(library IN LISTS vorn_layer_${key}_libraries)
    if(TARGET ${library})
      add_dependencies(${library} vorn_layer_rule)
    endif()
  endforeach()
endforeach()

if(NOT VORN_TESTS)
  return()
endif()

add_test(NAME Layers.EveryIncludeKeepsItsLayer
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src
                 -P ${CMAKE_CURRENT_LIST_DIR}/layer_rule.cmake)

# Probes: one include each, written as a file that stands at the path given; the first word
# says whether the rule must refuse it.
set(layer_probes
    refused school/probe.cpp             <curses.h>
    refused results/probe.cpp            <emscripten/html5.h>
    refused console/probe.cpp            \"game/game_state.h\"
    refused game/probe.cpp               \"school/party.h\"
    refused school/probe.cpp             \"journey/route.h\"
    refused results/probe.cpp            \"journey/casualties.h\"
    refused journey/probe.cpp            \"game/driver/play_games.h\"
    refused game/driver/probe.cpp        \"backends/terminal/curses_terminal.h\"
    refused game/driver/probe.cpp        \"backends/posix/poll_timeout.h\"
    refused testing/probe.cpp            \"backends/terminal/input_parser.h\"
    refused backends/terminal/probe.cpp  \"game/game.h\"
    refused backends/lines/probe.cpp     <curses.h>
    refused backends/lines/probe.cpp     \"backends/terminal/capabilities.h\"
    refused backends/posix/probe.cpp     <curses.h>
    refused backends/posix/probe.cpp     \"backends/lines/lines_terminal.h\"
    refused journey/probe.cpp            \"../backends/terminal/input_parser.h\"
    refused journey/probe.cpp            \"../console/../backends/terminal/input_parser.h\"
    refused school/probe.cpp             <backends/terminal/input_parser.h>
    refused school/probe.cpp             \"../../tests/replay/played.h\"
    refused school/probe_test.cpp        \"backends/terminal/input_parser.h\"
    refused school/probe.cpp             <chrono>
    refused mission/probe.cpp            <unistd.h>
    refused journey/probe.cpp            <random>
    refused console/probe.cpp            <termios.h>
    refused console/console.cpp          <ctime>
    refused game/driver/probe.cpp        <sys/socket.h>
    refused mission/probe.cpp            HEADER_NAMED_BY_A_MACRO
    allowed mission/probe.cpp            \"journey/casualties.h\"
    allowed journey/probe.cpp            \"../results/final_assessment.h\"
    allowed game/driver/probe.cpp        \"school/party.h\"
    allowed backends/terminal/probe.cpp  <curses.h>
    allowed backends/lines/probe.cpp     \"backends/posix/write_all.h\"
    allowed backends/terminal/probe.cpp  \"backends/posix/poll_timeout.h\"
    allowed results/probe.cpp            <fcntl.h>
    allowed console/system_clock.cpp     <ctime>
    allowed school/probe_test.cpp        <unistd.h>
    allowed school/probe_test.cpp        \"testing/rig.h\"
    allowed school/probe.cpp             <filesystem>)
add_test(NAME Layers.EachSeesOnlyTheLayersBelow
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src
                 -DPROBE_DIR=${PROJECT_BINARY_DIR}/layers/probes "-DPROBES=${layer_probes}"
                 -P ${CMAKE_CURRENT_LIST_DIR}/layers_check.cmake)
