#pragma once
// The gameplay scene: the three areas, every level's objects, the player, the enemy and the HUD.
// Its preparation lays the world out and bakes the navmesh off the main thread.

#include <memory>

#include "platform/navigation/NavMesh.h"
#include "platform/scene/SceneManager.h"
#include "scenes/GameScenes.h"
#include "scenes/World.h"

struct GamePlayPrepared {
  world::Layout layout;
  std::shared_ptr<engine::NavMesh> navMesh;
};

// Worker-thread work: touches nothing but its own data.
std::shared_ptr<GamePlayPrepared> PrepareGamePlay(const engine::PrepareProgress& progress);
void BuildGamePlayScene(engine::Engine& e, const SceneContext& context, std::shared_ptr<GamePlayPrepared> prepared);
engine::SceneDefinition GamePlaySceneDefinition(const SceneContext& context);
