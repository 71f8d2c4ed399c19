#pragma once
// The gameplay scene: the three areas, every level's objects, the player, the enemy and the HUD.
// Its preparation lays the world out and bakes the navmesh off the main thread.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/navigation/NavMesh.h"
#include "platform/scene/SceneManager.h"
#include "scenes/SceneContext.h"
#include "scenes/World.h"

struct GamePlayPrepared {
  world::Layout layout;
  std::shared_ptr<engine::NavMesh> navMesh;
  std::string navCacheNote;  // a warning about the navmesh cache for the first build to log, once
};

// Where the baked navmesh is kept in a data folder.
std::filesystem::path NavMeshCacheFile(const std::filesystem::path& dataDir);
// What the build baked of the world (tools/world): the navmesh and each area's light, shipped with
// the game's read-only data.
std::filesystem::path ShippedWorldFolder();
std::filesystem::path ShippedNavMeshFile();

// Worker-thread work: touches nothing but its own data (and the navmesh cache file, when given).
// The mesh the build shipped is read in place while it matches the layout, so no player's load
// bakes and nothing is copied; otherwise the cache file's, else a bake kept there.
std::shared_ptr<GamePlayPrepared> PrepareGamePlay(const engine::PrepareProgress& progress,
                                                  const std::filesystem::path& navCache = {},
                                                  const std::filesystem::path& shipped = ShippedNavMeshFile());
void BuildGamePlayScene(engine::Engine& e, const SceneContext& context, std::shared_ptr<GamePlayPrepared> prepared);
engine::SceneDefinition GamePlaySceneDefinition(const SceneContext& context,
                                                const std::filesystem::path& navCache = {});
