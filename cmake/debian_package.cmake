# Makes the Debian packages from debian/ with dpkg-buildpackage (debhelper, Debian's build
# flags), in a copy of the source under OUT_DIR so that the source tree stays as it is, and
# leaves them in OUT_DIR: the source package, drvorn_<version>_<arch>.deb and its debug
# symbols, drvorn-dbgsym_<version>_<arch>.deb, with the .changes and .buildinfo.
#
#   cmake -DSOURCE_DIR=<source> -DOUT_DIR=<folder> -DVERSION=<project version>
#         -P debian_package.cmake
#
# SOURCE_DATE_EPOCH, where it is not set, is the time of the commit built (outside git, of
# the changelog's last entry), and every file of the copy takes it as its time: the same
# commit gives the same bytes, wherever and whenever it is built.

foreach(need "dpkg-buildpackage:dpkg-dev" "dpkg-parsechangelog:dpkg-dev" "dh:debhelper")
  string(REPLACE ":" ";" need "${need}")
  list(GET need 0 tool)
  list(GET need 1 package)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message(FATAL_ERROR "making the Debian package needs ${tool}, of the Debian package "
                        "${package} (apt-get install dpkg-dev debhelper)")
  endif()
endforeach()

# The package's version is the changelog's: its last entry must be of the project's.
execute_process(COMMAND dpkg-parsechangelog -l ${SOURCE_DIR}/debian/changelog -S Version
                OUTPUT_VARIABLE changelog_version OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT changelog_version STREQUAL VERSION)
  message(FATAL_ERROR "debian/changelog's last entry is of version \"${changelog_version}\", "
                      "CMakeLists.txt's of ${VERSION}: add an entry for ${VERSION} "
                      "(dch -v ${VERSION})")
endif()

# in_git: the source folder is a git checkout's top (not a folder inside another one).
execute_process(COMMAND git -C ${SOURCE_DIR} rev-parse --show-toplevel
                OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE result ERROR_QUIET)
set(in_git FALSE)
if(result EQUAL 0)
  file(REAL_PATH "${top}" top)
  file(REAL_PATH "${SOURCE_DIR}" source)
  if(top STREQUAL source)
    set(in_git TRUE)
  endif()
endif()

set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch STREQUAL "" AND in_git)
  execute_process(COMMAND git -C ${SOURCE_DIR} log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
if(epoch STREQUAL "")
  execute_process(COMMAND dpkg-parsechangelog -l ${SOURCE_DIR}/debian/changelog -S Timestamp
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "no time for SOURCE_DATE_EPOCH: \"${epoch}\"")
endif()

# The files of the source: in git those it tracks or would (not build/ and the like).
set(work ${OUT_DIR}/debian-build)
set(copy ${work}/drvorn-${VERSION})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${copy})
if(in_git)
  execute_process(COMMAND git -C ${SOURCE_DIR} ls-files --cached --others --exclude-standard
                  OUTPUT_VARIABLE listed RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "git ls-files failed in ${SOURCE_DIR}")
  endif()
  string(REPLACE ";" "\\;" listed "${listed}")
  string(REPLACE "\n" ";" listed "${listed}")
  foreach(file IN LISTS listed)
    if(file STREQUAL "" OR NOT EXISTS ${SOURCE_DIR}/${file} OR IS_DIRECTORY ${SOURCE_DIR}/${file})
      continue()  # removed from the tree but not yet from git's index, or a submodule
    endif()
    get_filename_component(folder ${copy}/${file} DIRECTORY)
    file(COPY ${SOURCE_DIR}/${file} DESTINATION ${folder})
  endforeach()
else()
  file(GLOB top_files LIST_DIRECTORIES true ${SOURCE_DIR}/*)
  foreach(item IN LISTS top_files)
    get_filename_component(name ${item} NAME)
    if(NOT name MATCHES "^(build|node_modules|RORUDO\\.HST.*|compile_commands\\.json)$")
      file(COPY ${item} DESTINATION ${copy} PATTERN node_modules EXCLUDE)
    endif()
  endforeach()
endif()
execute_process(COMMAND find ${copy} -exec touch -h -d @${epoch} {} +
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "could not set the copy's times to ${epoch}")
endif()

set(log ${OUT_DIR}/debian-build.log)
message(STATUS "dpkg-buildpackage in ${copy} (SOURCE_DATE_EPOCH=${epoch}), its log in ${log}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${epoch}
          dpkg-buildpackage --build=full --no-sign --jobs-try=auto
  WORKING_DIRECTORY ${copy}
  OUTPUT_FILE ${log} ERROR_FILE ${log}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(STRINGS ${log} lines)
  list(LENGTH lines count)
  set(from 0)
  if(count GREATER 60)
    math(EXPR from "${count} - 60")
  endif()
  list(SUBLIST lines ${from} -1 last)
  list(JOIN last "\n" last)
  message(FATAL_ERROR "dpkg-buildpackage failed (${result}); the end of ${log}:\n${last}")
endif()

# The packages of this build, and no older one, beside each other in OUT_DIR.
file(GLOB old ${OUT_DIR}/drvorn_* ${OUT_DIR}/drvorn-dbgsym_*)
if(old)
  file(REMOVE ${old})
endif()
file(GLOB made ${work}/drvorn_* ${work}/drvorn-dbgsym_*)
foreach(file IN LISTS made)
  get_filename_component(name ${file} NAME)
  file(RENAME ${file} ${OUT_DIR}/${name})
  message(STATUS "made ${OUT_DIR}/${name}")
endforeach()
file(REMOVE_RECURSE ${work})
