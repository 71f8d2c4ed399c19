# Sound: the OpenAL Soft backend of the engine (Ogg Vorbis clips read with libvorbisfile), and the
# clips generated at build time into ${HIDEAWAY_SOUND_DIR}, inside the game's data folder (no sound
# file is kept in the sources), each made to its kind's loudness with libebur128.
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
# The clip reader also checks the Ogg pages themselves, so a clip cut short is told from a short one.
pkg_check_modules(OGG REQUIRED IMPORTED_TARGET ogg)
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
pkg_check_modules(EBUR128 REQUIRED IMPORTED_TARGET libebur128)
target_link_libraries(hideaway_engine PRIVATE PkgConfig::OPENAL PkgConfig::VORBISFILE PkgConfig::OGG)

set(HIDEAWAY_SOUND_DIR ${HIDEAWAY_DATA_DIR}/sounds)
file(GLOB SOUND_TOOL_SOURCES CONFIGURE_DEPENDS tools/sounds/*.cpp)
add_executable(generate_sounds ${SOUND_TOOL_SOURCES})
# The clip names and lengths are those of the scenes' clip set.
target_include_directories(generate_sounds PRIVATE src)
target_link_libraries(generate_sounds PRIVATE glm::glm PkgConfig::VORBISENC PkgConfig::EBUR128)

add_custom_command(
  OUTPUT ${HIDEAWAY_SOUND_DIR}/generated.stamp
  COMMAND generate_sounds ${HIDEAWAY_SOUND_DIR}
  DEPENDS generate_sounds
  COMMENT "Generating the game's sounds")
add_custom_target(hideaway_sounds ALL DEPENDS ${HIDEAWAY_SOUND_DIR}/generated.stamp)
add_dependencies(hideaway_app hideaway_sounds)

# The sound tests read the clips back, and measure loudness and true peak as the generator does.
if(TARGET hideaway_tests)
  target_link_libraries(hideaway_tests PRIVATE PkgConfig::OPENAL PkgConfig::VORBISFILE PkgConfig::EBUR128)
  target_compile_definitions(hideaway_tests PRIVATE HIDEAWAY_SOUND_DIR="${HIDEAWAY_SOUND_DIR}")
endif()
if(TARGET hideaway_bench)
  target_compile_definitions(hideaway_bench PRIVATE HIDEAWAY_SOUND_DIR="${HIDEAWAY_SOUND_DIR}")
endif()
