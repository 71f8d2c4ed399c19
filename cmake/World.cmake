# The baked world, a build product in the game's data folder (${HIDEAWAY_DATA_DIR}/world): the
# navmesh and each area's still light, baked by tools/world from the world the game code stands
# up, so they are baked again whenever that code changes. A player's data folder starts from them
# (scenes/GamePlayScene.cpp, app/GameApp.cpp).
add_executable(bake_world tools/world/BakeWorld.cpp)
target_link_libraries(bake_world PRIVATE hideaway_app)

set(HIDEAWAY_WORLD_DIR ${HIDEAWAY_DATA_DIR}/world)
add_custom_command(
  OUTPUT ${HIDEAWAY_WORLD_DIR}/baked.stamp
  COMMAND bake_world ${HIDEAWAY_WORLD_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${HIDEAWAY_WORLD_DIR}/baked.stamp
  DEPENDS bake_world
  COMMENT "Baking the world's navmesh and light")
add_custom_target(hideaway_world ALL DEPENDS ${HIDEAWAY_WORLD_DIR}/baked.stamp)
add_dependencies(hideaway hideaway_world)
if(TARGET hideaway_tests)
  add_dependencies(hideaway_tests hideaway_world)
endif()
