# Installing and packaging: `cmake --install` lays the game out as a Linux desktop expects, and
# `cpack` (make package) wraps the same layout in a .deb.
#
#   bin/hideaway
#   share/hideaway/...                          everything in the build's data folder (${HIDEAWAY_DATA_DIR})
#   share/applications/net.hideaway.Hideaway.desktop
#   share/metainfo/net.hideaway.Hideaway.metainfo.xml
#   share/icons/hicolor/<n>x<n>/apps/hideaway.png
#   share/man/man6/hideaway.6
#
# The binary finds share/hideaway from its own location, so the prefix may be moved.
include(GNUInstallDirs)

set(HIDEAWAY_APP_ID net.hideaway.Hideaway)

# The bundled documents join the data folder, so the build tree and an installation look alike.
file(GLOB_RECURSE HIDEAWAY_BUNDLED_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/assets
     ${CMAKE_CURRENT_SOURCE_DIR}/assets/*)
set(HIDEAWAY_BUNDLED_COPIES)
foreach(file ${HIDEAWAY_BUNDLED_FILES})
  add_custom_command(
    OUTPUT ${HIDEAWAY_DATA_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/assets/${file} ${HIDEAWAY_DATA_DIR}/${file}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/${file})
  list(APPEND HIDEAWAY_BUNDLED_COPIES ${HIDEAWAY_DATA_DIR}/${file})
endforeach()
add_custom_target(hideaway_bundled ALL DEPENDS ${HIDEAWAY_BUNDLED_COPIES})
add_dependencies(hideaway_app hideaway_bundled)

# The icon, drawn by our own tool at the sizes desktops ask for.
set(HIDEAWAY_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(HIDEAWAY_ICON_SIZES 16 24 32 48 64 128 256 512)
file(GLOB ICON_TOOL_SOURCES CONFIGURE_DEPENDS tools/icons/*.cpp)
add_executable(generate_icons ${ICON_TOOL_SOURCES})
target_link_libraries(generate_icons PRIVATE PkgConfig::STB)
add_custom_command(
  OUTPUT ${HIDEAWAY_ICON_DIR}/generated.stamp
  COMMAND generate_icons ${HIDEAWAY_ICON_DIR} ${HIDEAWAY_ICON_SIZES}
  DEPENDS generate_icons
  COMMENT "Drawing the game's icon")
add_custom_target(hideaway_icons ALL DEPENDS ${HIDEAWAY_ICON_DIR}/generated.stamp)

configure_file(dist/${HIDEAWAY_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/dist/${HIDEAWAY_APP_ID}.metainfo.xml @ONLY)
configure_file(dist/hideaway.6.in ${CMAKE_BINARY_DIR}/dist/hideaway.6 @ONLY)

install(TARGETS hideaway RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The whole data folder, whoever generated into it; the generators' stamps stay behind.
install(DIRECTORY ${HIDEAWAY_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/hideaway PATTERN "*.stamp" EXCLUDE)
install(DIRECTORY ${HIDEAWAY_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor PATTERN "*.stamp" EXCLUDE)
install(FILES dist/${HIDEAWAY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/${HIDEAWAY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/dist/hideaway.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The .deb. Library dependencies come from the binary itself (dpkg-shlibdeps); what is loaded at
# run time without being linked is named here: the DejaVu fonts and the GL/EGL drivers libepoxy opens.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hideaway)
set(CPACK_PACKAGE_VENDOR "The Hideaway developers")
set(CPACK_PACKAGE_CONTACT "The Hideaway developers <hideaway@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person story game of ten short levels at night")
set(CPACK_PACKAGE_DESCRIPTION "A house, the street outside and an ice-cream shop at night: ten short levels, \
a countdown, stars, coins and hints, and someone who patrols the rooms and gives chase.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# The installation, moved and played; the desktop files against their validators.
add_test(NAME Install.MovedPrefixPlaysHeadless COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/installed-run.sh
         ${CMAKE_BINARY_DIR})
add_test(NAME Install.DesktopFilesValidate COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/validate-desktop-files.sh
         ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(Install.MovedPrefixPlaysHeadless PROPERTIES TIMEOUT 120)
set_tests_properties(Install.DesktopFilesValidate PROPERTIES TIMEOUT 60 SKIP_RETURN_CODE 77)
