// The static-light bake of each area of the gameplay world (house, street, shop), as the renderer
// makes it the first time the area shows on a fresh data folder, on all cores and on two; and the
// same light read back from its cache file, as every later run does. Headless: the bake is CPU work.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <optional>

#include "BenchGame.h"
#include "platform/render/SceneView.h"
#include "platform/render/light/LightCache.h"
#include "platform/render/light/StaticBatch.h"
#include "platform/render/light/StillAreas.h"
#include "scenes/World.h"

namespace {

constexpr std::array<const char*, 3> kAreas{world::kHouse, world::kStreet, world::kShop};

// The still meshes and lamps of one area of level 2's world, as the renderer gathers them.
struct AreaScene {
  std::unique_ptr<BenchGame> game;  // owns the meshes the members name
  std::vector<engine::light::StaticMember> members;
  std::vector<engine::light::BakeLamp> lamps;
  engine::light::BakeSky sky;
  engine::light::BakeScene scene;
  std::size_t triangles = 0;
};

std::optional<AreaScene> GatherArea(int area) {
  auto game = std::make_unique<BenchGame>();
  if (!game->EnterLevel(2)) return std::nullopt;
  engine::Engine& e = game->app->engine();
  engine::GameObject* shown = nullptr;
  for (int a = 0; a < static_cast<int>(kAreas.size()); ++a)
    if (engine::GameObject* root = e.FindByPath(kAreas[static_cast<std::size_t>(a)])) {
      root->SetActive(a == area);
      if (a == area) shown = root;
    }
  if (!shown) return std::nullopt;
  // The area as the renderer bakes it.
  const engine::SceneView view = engine::CollectScene(e, 16.0f / 9.0f);
  const engine::light::BakeSky sky =
      engine::light::SkyOf(view, engine::light::BakeSky{}.skyColor, engine::light::BakeSky{}.groundColor);
  AreaScene out;
  for (engine::light::StillArea& still : engine::light::StillAreasOf(view, sky)) {
    if (still.root != shown) continue;
    out.members = std::move(still.members);
    out.lamps = still.scene.lamps;
    out.sky = still.scene.sky;
    out.scene = std::move(still.scene);
  }
  out.game = std::move(game);
  for (const auto& mesh : out.scene.meshes) out.triangles += mesh.indices.size() / 3;
  return out;
}

void Count(benchmark::State& state, const AreaScene& area) {
  std::size_t vertices = 0;
  for (const auto& mesh : area.scene.meshes) vertices += mesh.positions.size();
  state.counters["meshes"] = static_cast<double>(area.scene.meshes.size());
  state.counters["vertices"] = static_cast<double>(vertices);
  state.counters["triangles"] = static_cast<double>(area.triangles);
  state.counters["lamps"] = static_cast<double>(area.scene.lamps.size());
  state.SetLabel(kAreas[static_cast<std::size_t>(state.range(0))]);
}

// Args: area, threads (0: every core). The bake alone, as a fresh data folder's first sight of the
// area adds it to the warm path below.
void BM_LightBake(benchmark::State& state) {
  const std::optional<AreaScene> area = GatherArea(static_cast<int>(state.range(0)));
  if (!area) return state.SkipWithError("the gameplay world did not load");
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::light::BakeLighting(area->scene, static_cast<int>(state.range(1))));
  Count(state, *area);
}
BENCHMARK(BM_LightBake)->ArgsProduct({{0, 1, 2}, {0, 2}})->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// What an area's first frame costs with a warm cache: its still meshes gathered into the world,
// the light read back and checked against the layout's hash, the merged batches made (the GL
// upload aside).
void BM_LightCacheLoad(benchmark::State& state) {
  const std::optional<AreaScene> area = GatherArea(static_cast<int>(state.range(0)));
  if (!area) return state.SkipWithError("the gameplay world did not load");
  ScratchDir dir;
  const auto file = dir.Path() / "light.bin";
  engine::light::LoadOrBakeLight(file, area->scene);
  std::size_t batches = 0;  // the area's draws when all of it is in view
  for (auto _ : state) {
    const auto scene = engine::light::BakeSceneOf(area->members, area->lamps, area->sky);
    const auto read = engine::light::LoadOrBakeLight(file, scene);
    if (read.outcome != engine::light::LightCacheResult::Outcome::Reused) return state.SkipWithError("not reused");
    batches = engine::light::MergeStatic(area->members, scene, read.light).batches.size();
  }
  Count(state, *area);
  state.counters["batches"] = static_cast<double>(batches);
}
BENCHMARK(BM_LightCacheLoad)->DenseRange(0, 2)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
