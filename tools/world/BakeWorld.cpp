// Bakes the world at build time into the game's read-only data, so a player's first load reads it
// (milliseconds) instead of baking it: the navmesh (well over a hundred milliseconds to bake) and
// each area's still light (a few hundred on two cores). The light is baked from the world as the
// game stands it up at the start of the level that first shows each area, played headless, with
// the renderer's own rules for what is still and what lights it.
// Usage: bake_world OUT_DIR

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

#include "app/GameApp.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/SceneView.h"
#include "platform/render/light/LightCache.h"
#include "platform/render/light/StillAreas.h"
#include "platform/trace/Trace.h"
#include "scenes/GamePlayScene.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBootFrames = 630;  // the boot screen's ten seconds, into the menu
// The renderer's night ambient, which the bake's defaults hold.
const engine::light::BakeSky kNight;
constexpr int kLevelStartFrames = 420;  // a level's loading and opening, to the player's first look

bool BakeNavMesh(const fs::path& out) {
  const auto prepared = PrepareGamePlay({}, out, {});
  std::error_code ignored;
  if (prepared->navMesh && fs::is_regular_file(out, ignored)) return true;
  std::fprintf(stderr, "bake_world: could not write %s: %s\n", out.c_str(),
               prepared->navCacheNote.empty() ? "the bake failed" : prepared->navCacheNote.c_str());
  return false;
}

// Every level in turn, headless; each area is baked as the first level that shows it shows it.
bool BakeLight(const fs::path& outDir) {
  char pattern[] = "/tmp/hideaway-bake-XXXXXX";
  if (!::mkdtemp(pattern)) return false;
  const fs::path scratch = pattern;
  bool ok = true;
  {
    RunOptions options;
    options.headless = true;
    options.quitAfterSeconds = 24 * 3600.0;  // driven: fixed 1/60 s frames
    options.dataDir = scratch;
    options.seed = 1;
    std::ostringstream log;
    GameApp app(options, log, std::make_unique<engine::Trace>());
    for (int i = 0; i < kBootFrames; ++i) app.Step();
    std::set<std::string> baked;
    for (int level = 0; level < GameData::kLevelCount && ok; ++level) {
      GameManager::instance->LevelSelected = level;
      GameManager::instance->ChangeScene("GamePlay");
      for (int i = 0; i < kLevelStartFrames; ++i) app.Step();
      const engine::SceneView view = engine::CollectScene(app.engine(), 16.0f / 9.0f);
      const engine::light::BakeSky sky = engine::light::SkyOf(view, kNight.skyColor, kNight.groundColor);
      for (const engine::light::StillArea& area : engine::light::StillAreasOf(view, sky)) {
        if (!baked.insert(area.root->name).second) continue;
        const fs::path file = outDir / engine::light::LightCacheFileName(area.root->name);
        const engine::light::LightCacheResult result = engine::light::LoadOrBakeLight(file, area.scene);
        std::error_code ignored;
        if (!fs::is_regular_file(file, ignored)) {
          std::fprintf(stderr, "bake_world: could not write %s: %s\n", file.c_str(), result.note.c_str());
          ok = false;
        }
      }
    }
  }
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
    return 2;
  }
  const fs::path out = argv[1];
  // Always fresh bakes: a product must never be an earlier one read back.
  std::error_code ignored;
  fs::remove_all(out, ignored);
  fs::create_directories(out, ignored);
  if (!BakeNavMesh(out / "navmesh.bin") || !BakeLight(out)) return 1;
  return 0;
}
