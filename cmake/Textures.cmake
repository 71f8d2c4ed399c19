# The surface textures, generated at build time into ${HIDEAWAY_TEXTURE_DIR}, inside the game's data
# folder, from the recipes in tools/textures (no picture is kept in the sources); rebuilt only when a
# recipe changes.
file(GLOB TEXTURE_RECIPE_SOURCES CONFIGURE_DEPENDS tools/textures/*.cpp)
list(REMOVE_ITEM TEXTURE_RECIPE_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tools/textures/main.cpp)
add_library(hideaway_texture_recipes STATIC ${TEXTURE_RECIPE_SOURCES})
target_include_directories(hideaway_texture_recipes PUBLIC tools/textures)
target_link_libraries(hideaway_texture_recipes PUBLIC hideaway_engine)
add_executable(generate_textures tools/textures/main.cpp)
target_link_libraries(generate_textures PRIVATE hideaway_texture_recipes)

set(HIDEAWAY_TEXTURE_DIR ${HIDEAWAY_DATA_DIR}/textures)
add_custom_command(
  OUTPUT ${HIDEAWAY_TEXTURE_DIR}/generated.stamp
  COMMAND generate_textures ${HIDEAWAY_TEXTURE_DIR}
  DEPENDS generate_textures
  COMMENT "Generating the surface textures")
add_custom_target(hideaway_textures ALL DEPENDS ${HIDEAWAY_TEXTURE_DIR}/generated.stamp)
add_dependencies(hideaway_app hideaway_textures)
if(TARGET hideaway_tests)
  target_link_libraries(hideaway_tests PRIVATE hideaway_texture_recipes)
endif()

# The check that measures and shrinks the pictures of `make screenshots`.
add_executable(screenshot_check tools/screenshots/main.cpp)
target_link_libraries(screenshot_check PRIVATE PkgConfig::STB)
set_target_properties(screenshot_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
