# The Debian package: `cmake --workflow --preset package`, or cpack in a release build,
# makes drvorn_<version>_<arch>.deb in the build folder, holding the game in /usr/games, its
# manual page in section 6, a menu entry that opens it in a terminal, the copyright and the
# changelog. Its files are an install component of their own ("debian"), which a plain
# `cmake --install` leaves out: that keeps the usual layout (bin/, share/man/).
if(EMSCRIPTEN)
  return()
endif()

set(VORN_MAINTAINER "Dr. Vorn developers <drvorn@example.org>")
set(vorn_debian ${CMAKE_CURRENT_LIST_DIR}/debian)
set(vorn_packed ${PROJECT_BINARY_DIR}/debian)

# Debian keeps manual pages and changelogs compressed, with no name or time in the header.
configure_file(${vorn_debian}/changelog.in ${vorn_packed}/changelog @ONLY)
foreach(file drvorn.6 debian/changelog)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${vorn_packed}/${name}.gz
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\""
            ${PROJECT_BINARY_DIR}/${file} ${vorn_packed}/${name}.gz
    DEPENDS ${PROJECT_BINARY_DIR}/${file} VERBATIM)
  list(APPEND vorn_compressed ${vorn_packed}/${name}.gz)
endforeach()
add_custom_target(vorn_package_files ALL DEPENDS ${vorn_compressed})

install(TARGETS drvorn RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${vorn_packed}/drvorn.6.gz DESTINATION share/man/man6
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${vorn_debian}/drvorn.desktop DESTINATION share/applications
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${vorn_debian}/copyright ${vorn_packed}/changelog.gz
        DESTINATION share/doc/drvorn COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME drvorn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL debian)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VORN_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "train six magicians and overthrow the evil Dr.Vorn")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A single-player strategy and adventure game for the
terminal. You name yourself and six adventurers, train them as magicians
during a twenty-day term at a school of magic, choose a route to the
villain's castle, get past random obstacles, rescue the Princess, plant a
bomb, duel with Dr.Vorn, defend a corridor and escape. You are scored out of
72, graded, and entered into a table of the twenty best results.")
include(CPack)
