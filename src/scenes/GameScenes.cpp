/*
 * Registers every scene under its load name; all but GamePlay only build, while GamePlay also
 * prepares its world and navmesh first.
 */
#include "scenes/GameScenes.h"

#include "scenes/GamePlayScene.h"

void RegisterGameScenes(engine::Engine& engine, const SceneContext& context) {
  // The context is copied into each definition, as build runs after this function has returned.
  auto scene = [context](void (*build)(engine::Engine&, const SceneContext&)) {
    return engine::SceneDefinition{
        nullptr, [context, build](engine::Engine& e, const std::shared_ptr<void>&) { build(e, context); }};
  };
  engine.scenes.Register(kBootScene, scene(BuildBootScene));
  engine.scenes.Register("MainMenu", scene(BuildMainMenuScene));
  engine.scenes.Register("Level", scene(BuildLevelSelectionScene));
  engine.scenes.Register("Loading", scene(BuildLoadingScene));
  engine.scenes.Register("GamePlay", GamePlaySceneDefinition(context, NavMeshCacheFile(context.cacheDir)));
}
