# Where the installed game keeps its read-only data, relative to the install prefix, and how the
# binary finds it: by the path from its own folder to that one, compiled in, so an installed tree
# can move and no absolute path of the build ends up in the binary. The Debian games layout is
#   -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games
# which gives games/hideaway and share/games/hideaway.
include(GNUInstallDirs)
set(HIDEAWAY_DATADIR "${CMAKE_INSTALL_DATADIR}/hideaway"
    CACHE STRING "The game's data folder, relative to the install prefix")
foreach(dir IN ITEMS CMAKE_INSTALL_BINDIR HIDEAWAY_DATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the install prefix, not ${${dir}}")
  endif()
endforeach()
file(RELATIVE_PATH HIDEAWAY_DATA_FROM_BINARY "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${HIDEAWAY_DATADIR}")
target_compile_definitions(hideaway_engine PRIVATE ENGINE_DATA_FROM_BINARY="${HIDEAWAY_DATA_FROM_BINARY}")

# A build tree's data folder is marked, so binaries in the tree find it; the marker is a stamp,
# and stamps are never installed.
file(MAKE_DIRECTORY ${HIDEAWAY_DATA_DIR})
file(TOUCH ${HIDEAWAY_DATA_DIR}/build-tree.stamp)

