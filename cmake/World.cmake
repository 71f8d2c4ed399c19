# The world's baked navmesh, a build product in the game's data folder (${HIDEAWAY_DATA_DIR}/world):
# baked by tools/world from the layout the game code lays out, so it is baked again whenever that
# code changes. A player's data folder starts from it (scenes/GamePlayScene.cpp).
add_executable(bake_world tools/world/BakeWorld.cpp)
target_link_libraries(bake_world PRIVATE hideaway_game)

set(HIDEAWAY_WORLD_NAVMESH ${HIDEAWAY_DATA_DIR}/world/navmesh.bin)
add_custom_command(
  OUTPUT ${HIDEAWAY_WORLD_NAVMESH}
  COMMAND bake_world ${HIDEAWAY_WORLD_NAVMESH}
  DEPENDS bake_world
  COMMENT "Baking the world's navmesh")
add_custom_target(hideaway_world ALL DEPENDS ${HIDEAWAY_WORLD_NAVMESH})
add_dependencies(hideaway_app hideaway_world)
