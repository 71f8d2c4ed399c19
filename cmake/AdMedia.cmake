# Ad media: the engine plays video creatives with FFmpeg's libraries (probe, decode, scale,
# resample), and the ads' own creatives (a title-card video and the stills of each ad size), generated at build
# time into ${HIDEAWAY_CREATIVE_DIR}, inside the game's data folder, from the recipes in
# tools/creatives, and encoded with FFmpeg's libraries. The bundled test ad tags point at them.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample)
target_link_libraries(hideaway_engine PRIVATE PkgConfig::FFMPEG)

file(GLOB CREATIVE_TOOL_SOURCES CONFIGURE_DEPENDS tools/creatives/*.cpp)
add_executable(generate_creatives ${CREATIVE_TOOL_SOURCES})
target_link_libraries(generate_creatives PRIVATE hideaway_engine PkgConfig::FFMPEG)

set(HIDEAWAY_CREATIVE_DIR ${HIDEAWAY_DATA_DIR}/ads/creatives)
add_custom_command(
  OUTPUT ${HIDEAWAY_CREATIVE_DIR}/generated.stamp
  COMMAND generate_creatives ${HIDEAWAY_CREATIVE_DIR}
  DEPENDS generate_creatives
  COMMENT "Generating the ad creatives")
add_custom_target(hideaway_creatives ALL DEPENDS ${HIDEAWAY_CREATIVE_DIR}/generated.stamp)
add_dependencies(hideaway_app hideaway_creatives)
if(TARGET hideaway_tests)
  target_compile_definitions(hideaway_tests PRIVATE HIDEAWAY_CREATIVE_DIR="${HIDEAWAY_CREATIVE_DIR}")
endif()

# Real ads as a player sees them, for `make screenshots`; built on demand.
add_executable(ad_pictures EXCLUDE_FROM_ALL tools/screenshots/AdPictures.cpp)
target_include_directories(ad_pictures PRIVATE tests)
target_link_libraries(ad_pictures PRIVATE hideaway_app)
set_target_properties(ad_pictures PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
