# Run by CPack on the .deb's staging tree before it is packed (CPACK_PRE_BUILD_SCRIPTS): Debian puts
# a game's binary in /usr/games, where its section says it is. The data stays in /usr/share/hideaway,
# so the path the binary finds it by (../share/hideaway) is the same from games/ as from bin/.
file(GLOB_RECURSE binaries LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/hideaway")
foreach(binary IN LISTS binaries)
  get_filename_component(bin "${binary}" DIRECTORY)
  get_filename_component(prefix "${bin}" DIRECTORY)
  file(MAKE_DIRECTORY "${prefix}/games")
  file(RENAME "${binary}" "${prefix}/games/hideaway")
  file(GLOB left "${bin}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${bin}")
  endif()
endforeach()
