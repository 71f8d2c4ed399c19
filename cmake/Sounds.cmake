# Sound: the SDL2_mixer backend of the engine, and the clips generated at build time into
# ${HIDEAWAY_SOUND_DIR}, inside the game's data folder (no sound file is kept in the sources).
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
target_link_libraries(hideaway_engine PRIVATE PkgConfig::SDL2_MIXER)

set(HIDEAWAY_SOUND_DIR ${HIDEAWAY_DATA_DIR}/sounds)
file(GLOB SOUND_TOOL_SOURCES CONFIGURE_DEPENDS tools/sounds/*.cpp)
add_executable(generate_sounds ${SOUND_TOOL_SOURCES})
# The clip names and lengths are those of the scenes' clip set.
target_include_directories(generate_sounds PRIVATE src)
target_link_libraries(generate_sounds PRIVATE glm::glm)

add_custom_command(
  OUTPUT ${HIDEAWAY_SOUND_DIR}/generated.stamp
  COMMAND generate_sounds ${HIDEAWAY_SOUND_DIR}
  DEPENDS generate_sounds
  COMMENT "Generating the game's sounds")
add_custom_target(hideaway_sounds ALL DEPENDS ${HIDEAWAY_SOUND_DIR}/generated.stamp)
add_dependencies(hideaway_app hideaway_sounds)

# The sound tests read the clips and the mixed output with SDL's own WAV reader.
if(TARGET hideaway_tests)
  target_link_libraries(hideaway_tests PRIVATE PkgConfig::SDL2_MIXER)
  target_compile_definitions(hideaway_tests PRIVATE HIDEAWAY_SOUND_DIR="${HIDEAWAY_SOUND_DIR}")
endif()
