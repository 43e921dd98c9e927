# Installing maze like a Debian desktop program: the binary, a desktop entry, an
# icon set, AppStream metadata, a manual page and the package documentation, all
# under GNUInstallDirs paths; then CPack's DEB generator packs exactly that tree.
#
# Included once from the top-level CMakeLists.txt after the `maze` target.

include(GNUInstallDirs)

# One reverse-DNS id for the desktop entry, the icon and the metainfo. It is
# derived from maze.example: .example is a reserved top-level domain that is
# never delegated, so the id cannot collide with anybody's real domain.
set(MAZE_APP_ID example.maze.Maze)
set(MAZE_CONTACT "The Maze project <maze@maze.example>")
# Date of the release named by PROJECT_VERSION; it goes into the metainfo and
# both manual pages. Bump it together with the version and data/changelog.
set(MAZE_RELEASE_DATE 2026-12-16)

set(_data ${PROJECT_SOURCE_DIR}/data)
set(_out ${PROJECT_BINARY_DIR}/data)

# The Debian changelog must describe the version being packaged.
file(STRINGS ${_data}/changelog _changelog_head LIMIT_COUNT 1)
if(NOT _changelog_head MATCHES "^maze \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "data/changelog starts with \"${_changelog_head}\"; add an entry for ${PROJECT_VERSION}")
endif()

configure_file(${_data}/${MAZE_APP_ID}.metainfo.xml.in ${_out}/${MAZE_APP_ID}.metainfo.xml @ONLY)
configure_file(${_data}/maze.1.in ${_out}/maze.1 @ONLY)
configure_file(${_data}/maze-cli.1.in ${_out}/maze-cli.1 @ONLY)
configure_file(${_data}/changelog ${_out}/changelog COPYONLY)

# Debian compresses manual pages and changelogs with gzip -9 and no timestamp
# (-n), so that the package is reproducible.
set(_generated)
foreach(_name maze.1 maze-cli.1 changelog)
  add_custom_command(
    OUTPUT ${_out}/${_name}.gz
    COMMAND gzip -9nkf ${_out}/${_name}
    DEPENDS ${_out}/${_name}
    COMMENT "Compressing ${_name}"
    VERBATIM)
  list(APPEND _generated ${_out}/${_name}.gz)
endforeach()

# The PNG icons are rendered from the one SVG at build time.
set(MAZE_ICON_SIZES 48 128 256)
find_program(MAZE_RSVG_CONVERT rsvg-convert)
if(MAZE_RSVG_CONVERT)
  foreach(_size ${MAZE_ICON_SIZES})
    set(_png ${_out}/icons/${_size}/${MAZE_APP_ID}.png)
    add_custom_command(
      OUTPUT ${_png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_out}/icons/${_size}
      COMMAND ${MAZE_RSVG_CONVERT} -w ${_size} -h ${_size} -o ${_png} ${_data}/icons/${MAZE_APP_ID}.svg
      DEPENDS ${_data}/icons/${MAZE_APP_ID}.svg
      COMMENT "Rendering the ${_size} px icon"
      VERBATIM)
    list(APPEND _generated ${_png})
    install(FILES ${_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
  endforeach()
else()
  message(STATUS "rsvg-convert not found (Debian package librsvg2-bin): the PNG icons are not built")
endif()
add_custom_target(maze_data ALL DEPENDS ${_generated})

install(TARGETS maze RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${_data}/${MAZE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_data}/icons/${MAZE_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${_out}/${MAZE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_out}/maze.1.gz ${_out}/maze-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_data}/copyright ${_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- The .deb -----------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME maze)
set(CPACK_PACKAGE_VENDOR "The Maze project")
set(CPACK_PACKAGE_CONTACT "${MAZE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "generate, solve and walk mazes in a window")
set(CPACK_PACKAGE_DESCRIPTION
    "Maze generates mazes on square, hexagonal and diagonal grids, optionally\n"
    "jittered, solves them and lets you walk them with the mouse pointer.\n"
    "\n"
    "Static mazes are carved by a randomised depth-first search or a biased\n"
    "Kruskal's algorithm. Dynamic mazes are grown by a cellular automaton with\n"
    "a birth/survival rule. Solutions come from breadth-first search,\n"
    "Dijkstra's algorithm or A*. Pictures can be exported as PNG files.\n"
    "\n"
    "The command-line tool maze-cli makes the same mazes without a window,\n"
    "reproducibly from a seed: as PNG, SVG or PDF pictures (optionally with\n"
    "the solution drawn, or on a second PDF page) or as text, and it solves\n"
    "mazes given as text.\n"
    "\n"
    "It needs an OpenGL 3.0 driver with a compatibility context.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # maze_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MAZE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Run-time dependencies come from the libraries the binary links (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/CompressManPages.cmake)
# Directories in the package are 0755 whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
