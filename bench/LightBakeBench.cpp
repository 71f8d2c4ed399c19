// The static-light bake of each area of the gameplay world (house, street, shop), as the renderer
// makes it the first time the area shows on a fresh data folder, on all cores and on two; and the
// same light read back from its cache file, as every later run does. Headless: the bake is CPU work.

#include <benchmark/benchmark.h>

#include <array>

#include "BenchGame.h"
#include "platform/render/SceneView.h"
#include "platform/render/light/LightCache.h"
#include "platform/render/light/StaticBatch.h"
#include "scenes/World.h"

namespace {

constexpr std::array<const char*, 3> kAreas{world::kHouse, world::kStreet, world::kShop};

// The still meshes and lamps of one area of level 2's world, as the renderer gathers them.
struct AreaScene {
  engine::light::BakeScene scene;
  std::size_t triangles = 0;
};

std::optional<AreaScene> GatherArea(int area) {
  BenchGame game;
  if (!game.EnterLevel(2)) return std::nullopt;
  engine::Engine& e = game.app->engine();
  engine::GameObject* shown = nullptr;
  for (int a = 0; a < static_cast<int>(kAreas.size()); ++a)
    if (engine::GameObject* root = e.FindByPath(kAreas[static_cast<std::size_t>(a)])) {
      root->SetActive(a == area);
      if (a == area) shown = root;
    }
  if (!shown) return std::nullopt;
  const engine::SceneView view = engine::CollectScene(e, 16.0f / 9.0f);
  std::vector<engine::light::StaticMember> members;
  for (const engine::MeshDraw& draw : view.meshes)
    if (draw.root == shown && draw.mesh->isStatic && draw.mesh->color.a >= 0.999f) members.push_back({draw.mesh, draw.world});
  std::vector<engine::light::BakeLamp> lamps;
  for (const engine::LightSource& s : view.lights)
    if (s.root == shown && !s.dynamic) lamps.push_back({s.position, s.color, s.range, s.direction, s.cosOuter, s.cosInner});
  AreaScene out;
  out.scene = engine::light::BakeSceneOf(members, std::move(lamps), engine::light::BakeSky{});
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

// Args: area, threads (0: every core).
void BM_LightBake(benchmark::State& state) {
  const std::optional<AreaScene> area = GatherArea(static_cast<int>(state.range(0)));
  if (!area) return state.SkipWithError("the gameplay world did not load");
  for (auto _ : state) benchmark::DoNotOptimize(engine::light::BakeLighting(area->scene, static_cast<int>(state.range(1))));
  Count(state, *area);
}
BENCHMARK(BM_LightBake)->ArgsProduct({{0, 1, 2}, {0, 2}})->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LightCacheLoad(benchmark::State& state) {
  const std::optional<AreaScene> area = GatherArea(static_cast<int>(state.range(0)));
  if (!area) return state.SkipWithError("the gameplay world did not load");
  ScratchDir dir;
  const auto file = dir.path() / "light.bin";
  engine::light::LoadOrBakeLight(file, area->scene);
  for (auto _ : state) {
    const auto read = engine::light::LoadOrBakeLight(file, area->scene);
    if (read.outcome != engine::light::LightCacheResult::Outcome::Reused) return state.SkipWithError("not reused");
  }
  Count(state, *area);
}
BENCHMARK(BM_LightCacheLoad)->DenseRange(0, 2)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
