# The Debian package, with VORN_PACKAGE (the package preset: cmake --workflow --preset
# package): the target deb runs dpkg-buildpackage on debian/ in a copy of the source and
# leaves the packages in the build folder (cmake/debian_package.cmake); ctest there checks
# them (tests/package). A plain `cmake --install` keeps the usual layout (bin/, share/man/);
# the package's (/usr/games, the menu entry, the documents) is debian/'s.
if(NOT VORN_PACKAGE OR EMSCRIPTEN)
  return()
endif()

add_custom_target(deb
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUT_DIR=${PROJECT_BINARY_DIR}
          -DVERSION=${PROJECT_VERSION} -P ${CMAKE_CURRENT_LIST_DIR}/debian_package.cmake
  USES_TERMINAL VERBATIM)

# With the tests on, tests/CMakeLists.txt has added them already.
if(NOT VORN_TESTS)
  enable_testing()
  add_subdirectory(tests/package)
endif()
