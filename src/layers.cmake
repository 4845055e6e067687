# Layers run one way, and the build says so. From the bottom up: the console, the ground
# (game/), the phases, the driver (game/driver), the programs (game/main). The back-ends
# stand beside the game and alone see their platform: curses the terminal's, emscripten the
# page's; the two native ones (the terminal and the line mode) alone see what they share of
# the system (backends/posix), which sees none of them. A target is kept to its layer by a
# folder of stand-in headers searched before any other: one for every header it may not
# include, each stopping the build with the reason.

set(vorn_curses_headers curses.h ncurses.h term.h termcap.h unctrl.h panel.h menu.h form.h
                        ncurses_dll.h)
set(vorn_emscripten_headers emscripten.h)
foreach(header IN LISTS vorn_curses_headers)
  list(APPEND vorn_curses_headers ncursesw/${header} ncurses/${header})
endforeach()
foreach(header bind.h console.h em_asm.h em_js.h em_macros.h emscripten.h eventloop.h fetch.h
               heap.h html5.h stack.h threading.h val.h version.h wasmfs.h websocket.h)
  list(APPEND vorn_emscripten_headers emscripten/${header})
endforeach()
if(EMSCRIPTEN_SYSROOT)
  file(GLOB sysroot_headers RELATIVE ${EMSCRIPTEN_SYSROOT}/include
       ${EMSCRIPTEN_SYSROOT}/include/emscripten/*.h)
  list(APPEND vorn_emscripten_headers ${sysroot_headers})
  list(REMOVE_DUPLICATES vorn_emscripten_headers)
endif()

# vorn_keep_from(<target> <item>...): hides from the target's own sources every header of
# the named folders of src/, and with the items curses and emscripten those platforms'.
function(vorn_keep_from target)
  set(folder ${PROJECT_BINARY_DIR}/layers/${target})
  file(REMOVE_RECURSE ${folder})
  foreach(item IN LISTS ARGN)
    if(item STREQUAL "curses" OR item STREQUAL "emscripten")
      foreach(header IN LISTS vorn_${item}_headers)
        file(WRITE ${folder}/${header}
             "#error \"${target} cannot include <${header}>: "
             "${item} belongs to its back-end alone (src/layers.cmake)\"\n")
      endforeach()
    else()
      file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src
           ${PROJECT_SOURCE_DIR}/src/${item}/*.h)
      foreach(header IN LISTS headers)
        file(WRITE ${folder}/${header}
             "#error \"${target} cannot include ${header}: "
             "${item} is out of its layer's reach (src/layers.cmake)\"\n")
      endforeach()
    endif()
  endforeach()
  target_include_directories(${target} BEFORE PRIVATE ${folder})
endfunction()

set(back_ends backends/terminal backends/web backends/lines backends/posix)
set(phases school journey mission results)
set(platforms curses emscripten)

# What each layer may not see.
foreach(console_target vorn_console vorn_screens)
  vorn_keep_from(${console_target} game ${phases} testing ${back_ends} ${platforms})
endforeach()
vorn_keep_from(vorn_state game/driver game/main ${phases} testing ${back_ends} ${platforms})
foreach(phase IN LISTS phases)
  vorn_keep_from(vorn_${phase} game/driver game/main testing ${back_ends} ${platforms})
endforeach()
vorn_keep_from(vorn_game game/main testing ${back_ends} ${platforms})
if(TARGET vorn_options)
  vorn_keep_from(vorn_options game/driver testing ${back_ends} ${platforms})
endif()
if(TARGET vorn_testing)
  vorn_keep_from(vorn_testing game/driver game/main ${back_ends} ${platforms})
endif()
if(TARGET vorn_terminal)
  vorn_keep_from(vorn_terminal game ${phases} testing backends/web backends/lines emscripten)
endif()
if(TARGET vorn_web)
  vorn_keep_from(vorn_web game ${phases} testing backends/terminal backends/lines backends/posix
                 curses)
endif()
if(TARGET vorn_lines)
  vorn_keep_from(vorn_lines game ${phases} testing backends/terminal backends/web ${platforms})
endif()
if(TARGET vorn_posix)
  vorn_keep_from(vorn_posix game ${phases} testing backends/terminal backends/web backends/lines
                 ${platforms})
endif()

if(NOT VORN_TESTS)
  return()
endif()

# Probes, built only by the test: each includes one header from one layer's library, with
# that library's view of the headers. The first word says whether the build must refuse it.
set(layer_probes
    refused vorn_school    <curses.h>
    refused vorn_results   <emscripten.h>
    refused vorn_screens   \"game/game_state.h\"
    refused vorn_state     \"school/party.h\"
    refused vorn_journey   \"game/driver/play_games.h\"
    refused vorn_game      \"backends/terminal/curses_terminal.h\"
    refused vorn_testing   \"backends/terminal/key_map.h\"
    refused vorn_terminal  \"game/game.h\"
    refused vorn_lines     <curses.h>
    refused vorn_lines     \"backends/terminal/capabilities.h\"
    refused vorn_game      \"backends/posix/poll_timeout.h\"
    refused vorn_posix     <curses.h>
    refused vorn_posix     \"backends/lines/lines_terminal.h\"
    allowed vorn_mission   \"journey/casualties.h\"
    allowed vorn_game      \"school/party.h\"
    allowed vorn_terminal  <curses.h>
    allowed vorn_lines     \"backends/posix/write_all.h\"
    allowed vorn_terminal  \"backends/posix/poll_timeout.h\")
set(probe_list "")
set(index 0)
while(layer_probes)
  list(POP_FRONT layer_probes verdict library header)
  math(EXPR index "${index} + 1")
  set(probe vorn_layer_probe_${index})
  file(WRITE ${PROJECT_BINARY_DIR}/layers/probes/${probe}.cpp "#include ${header}\n")
  add_library(${probe} OBJECT EXCLUDE_FROM_ALL ${PROJECT_BINARY_DIR}/layers/probes/${probe}.cpp)
  target_link_libraries(${probe} PRIVATE ${library})
  target_include_directories(${probe} BEFORE PRIVATE ${PROJECT_BINARY_DIR}/layers/${library})
  string(REGEX REPLACE "[\"<>]" "" shown ${header})
  list(APPEND probe_list "${verdict}:${probe}:${library} ${shown}")
endwhile()
add_test(NAME Layers.EachSeesOnlyTheLayersBelow
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} "-DPROBES=${probe_list}"
                 -P ${CMAKE_CURRENT_LIST_DIR}/layers_check.cmake)
