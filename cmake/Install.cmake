# Installing and packaging: `cmake --install` lays the game out as a Linux desktop expects, and
# `cpack` (make package) wraps the same layout in a .deb.
#
#   ${CMAKE_INSTALL_BINDIR}/hideaway                     bin/hideaway (games/hideaway in Debian's games layout)
#   ${HIDEAWAY_DATADIR}/...                             everything in the build's data folder (${HIDEAWAY_DATA_DIR})
#   share/applications/net.hideaway.Hideaway.desktop    the freedesktop paths, whatever the data layout
#   share/metainfo/net.hideaway.Hideaway.metainfo.xml
#   share/icons/hicolor/<n>x<n>/apps/net.hideaway.Hideaway.png
#   share/man/man6/hideaway.6.gz
#   share/doc/hideaway/copyright, changelog.gz
#
# The binary finds its data from its own location (cmake/DataDir.cmake), so the prefix may be moved.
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

# The icon, drawn by our own tool at the sizes desktops ask for and named by the application's id
# (as Flatpak and the window's icon lookup want); its 64 px one is also the window's own icon, read
# from the data folder.
set(HIDEAWAY_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(HIDEAWAY_ICON_SIZES 16 24 32 48 64 128 256 512)
file(GLOB ICON_TOOL_SOURCES CONFIGURE_DEPENDS tools/icons/*.cpp)
add_executable(generate_icons ${ICON_TOOL_SOURCES})
target_link_libraries(generate_icons PRIVATE PkgConfig::STB)
add_custom_command(
  OUTPUT ${HIDEAWAY_ICON_DIR}/generated.stamp ${HIDEAWAY_DATA_DIR}/icons/${HIDEAWAY_APP_ID}.png
  COMMAND generate_icons ${HIDEAWAY_ICON_DIR} ${HIDEAWAY_APP_ID} ${HIDEAWAY_ICON_SIZES}
  COMMAND ${CMAKE_COMMAND} -E copy ${HIDEAWAY_ICON_DIR}/64x64/apps/${HIDEAWAY_APP_ID}.png
          ${HIDEAWAY_DATA_DIR}/icons/${HIDEAWAY_APP_ID}.png
  DEPENDS generate_icons
  COMMENT "Drawing the game's icon")
add_custom_target(hideaway_icons ALL DEPENDS ${HIDEAWAY_ICON_DIR}/generated.stamp)
add_dependencies(hideaway_app hideaway_icons)

# The privacy statement, which the game shows from its Privacy button.
add_custom_command(
  OUTPUT ${HIDEAWAY_DATA_DIR}/PRIVACY.md
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/docs/PRIVACY.md ${HIDEAWAY_DATA_DIR}/PRIVACY.md
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/docs/PRIVACY.md)
add_custom_target(hideaway_privacy ALL DEPENDS ${HIDEAWAY_DATA_DIR}/PRIVACY.md)
add_dependencies(hideaway_app hideaway_privacy)

configure_file(dist/${HIDEAWAY_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/dist/${HIDEAWAY_APP_ID}.metainfo.xml @ONLY)

# The man page: its options, settings and exit statuses come from the tables `--help` prints.
set(HIDEAWAY_MAN_DATADIR "<prefix>/${HIDEAWAY_DATADIR}")
configure_file(dist/hideaway.6.in ${CMAKE_BINARY_DIR}/dist/hideaway.6.template @ONLY)
add_executable(generate_manpage tools/manpage/main.cpp)
target_link_libraries(generate_manpage PRIVATE hideaway_app)
set(HIDEAWAY_MAN_PAGE ${CMAKE_BINARY_DIR}/dist/hideaway.6)
add_custom_command(
  OUTPUT ${HIDEAWAY_MAN_PAGE} ${HIDEAWAY_MAN_PAGE}.gz
  COMMAND generate_manpage ${HIDEAWAY_MAN_PAGE}.template ${HIDEAWAY_MAN_PAGE}
  COMMAND gzip -9n -c ${HIDEAWAY_MAN_PAGE} > ${HIDEAWAY_MAN_PAGE}.gz
  DEPENDS generate_manpage ${CMAKE_BINARY_DIR}/dist/hideaway.6.template
  COMMENT "Writing the man page")
# The same page in each language with a translated template (dist/hideaway.<code>.6.in), its tables'
# texts from that language's catalogue: share/man/<code>/man6/hideaway.6.gz.
set(HIDEAWAY_MAN_PAGES ${HIDEAWAY_MAN_PAGE}.gz)
foreach(language ${HIDEAWAY_LANGUAGES})
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/dist/hideaway.${language}.6.in)
    continue()
  endif()
  set(page ${CMAKE_BINARY_DIR}/dist/${language}/hideaway.6)
  configure_file(dist/hideaway.${language}.6.in ${page}.template @ONLY)
  add_custom_command(
    OUTPUT ${page} ${page}.gz
    COMMAND generate_manpage ${page}.template ${page} ${language} ${HIDEAWAY_LOCALE_DIR}
    COMMAND gzip -9n -c ${page} > ${page}.gz
    DEPENDS generate_manpage ${page}.template ${HIDEAWAY_LOCALE_DIR}/${language}/LC_MESSAGES/hideaway.mo
    COMMENT "Writing the ${language} man page")
  list(APPEND HIDEAWAY_MAN_PAGES ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man6)
endforeach()
add_custom_target(hideaway_manpage ALL DEPENDS ${HIDEAWAY_MAN_PAGES})

# The package's own documents: the licence in Debian's machine-readable form, and the changelog.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/dist/changelog.gz
  COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/dist/changelog > ${CMAKE_BINARY_DIR}/dist/changelog.gz
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/dist/changelog)
add_custom_target(hideaway_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/dist/changelog.gz)

install(TARGETS hideaway RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The whole data folder, whoever generated into it; the generators' stamps stay behind.
install(DIRECTORY ${HIDEAWAY_DATA_DIR}/ DESTINATION ${HIDEAWAY_DATADIR} PATTERN "*.stamp" EXCLUDE)
# The desktop's own folders are fixed, wherever the data goes.
install(DIRECTORY ${HIDEAWAY_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor PATTERN "*.stamp" EXCLUDE)
install(FILES dist/${HIDEAWAY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/${HIDEAWAY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${HIDEAWAY_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES dist/copyright ${CMAKE_BINARY_DIR}/dist/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The .deb. Library dependencies come from the binary itself (dpkg-shlibdeps); what is loaded at
# run time without being linked is named here: the DejaVu fonts and the GL/EGL drivers libepoxy opens.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hideaway)
set(CPACK_PACKAGE_VENDOR "The Hideaway developers")
set(CPACK_PACKAGE_CONTACT "Hideaway developers <maintainers@hideaway-game.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person story game of ten short levels at night")
# dpkg shows the long description as written, under the summary: lines under 80 columns, an empty
# one between paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A house, the street outside and an ice-cream shop at night: ten short
levels, a countdown, stars, coins and hints, and someone who patrols the
rooms and gives chase. Keyboard and mouse, gamepad or touch screen.

The game shows ads. It sends analytics events only when they are turned on.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://hideaway-game.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# A game's binary is in /usr/games in a Debian package; a games-layout build has it there already.
if(HIDEAWAY_DATA_FROM_BINARY STREQUAL "../share/hideaway" AND CMAKE_INSTALL_BINDIR STREQUAL "bin")
  set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/DebGamesLayout.cmake)
endif()
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

if(BUILD_TESTING)
  # The installation, moved and played; the desktop files against their validators.
  add_test(NAME Install.MovedPrefixPlaysHeadless COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/installed-run.sh
           ${CMAKE_BINARY_DIR})
  add_test(NAME Install.DesktopFilesValidate COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/validate-desktop-files.sh
           ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  set_tests_properties(Install.MovedPrefixPlaysHeadless PROPERTIES TIMEOUT 120)
  set_tests_properties(Install.DesktopFilesValidate PROPERTIES TIMEOUT 60 SKIP_RETURN_CODE 77)
endif()
