# The files of the Debian package's install component, under ROOT/usr as the package holds
# them: exactly the game in games/, its manual page compressed in section 6, the menu entry
# and the documents; the manual page the build's, the changelog and the game of VERSION.
file(REMOVE_RECURSE ${ROOT})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --component debian
                        --prefix ${ROOT}/usr
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install --component debian failed: ${output}")
endif()

set(expected usr/games/drvorn usr/share/applications/drvorn.desktop
    usr/share/doc/drvorn/changelog.gz usr/share/doc/drvorn/copyright
    usr/share/man/man6/drvorn.6.gz)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${ROOT} ${ROOT}/*)
list(SORT files)
if(NOT files STREQUAL expected)
  message(FATAL_ERROR "the package holds ${files}, not ${expected}")
endif()

# unzipped(<file> <variable>): the text of a gzip file.
function(unzipped file out)
  execute_process(COMMAND gzip -dc ${ROOT}/${file} RESULT_VARIABLE result OUTPUT_VARIABLE text)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${file} is not gzip: ${result}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

unzipped(usr/share/man/man6/drvorn.6.gz page)
file(READ ${BUILD_DIR}/drvorn.6 built)
if(NOT page STREQUAL built)
  message(FATAL_ERROR "the packaged manual page is not the build's drvorn.6")
endif()
unzipped(usr/share/doc/drvorn/changelog.gz changelog)
if(NOT changelog MATCHES "^drvorn \\(${VERSION}\\) ")
  message(FATAL_ERROR "the changelog's last entry is not of version ${VERSION}:\n${changelog}")
endif()

# The menu entry starts the packaged program in a terminal, among the strategy games.
file(STRINGS ${ROOT}/usr/share/applications/drvorn.desktop entry)
foreach(line "Exec=drvorn" "Terminal=true" "Categories=Game;StrategyGame;")
  list(FIND entry "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the menu entry lacks the line ${line}: ${entry}")
  endif()
endforeach()

execute_process(COMMAND ${ROOT}/usr/games/drvorn --version OUTPUT_VARIABLE version
                RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT version STREQUAL "drvorn ${VERSION}\n")
  message(FATAL_ERROR "the packaged drvorn --version gave ${result}: ${version}")
endif()
