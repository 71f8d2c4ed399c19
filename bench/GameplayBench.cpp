// Gameplay costs: a frame of each level in play, and the gameplay scene's load with its navmesh bake
// (a data folder's first run) or with the navmesh its earlier run kept.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchGame.h"
#include "core/GameManager.h"
#include "level/GamePlayHandler.h"
#include "scenes/GamePlayScene.h"

namespace {

// A frame of play: the opening cut-scene is over, the player stands at the start, the enemy walks
// its patrol where the level has one, the timer counts.
void BM_GameplayFrame(benchmark::State& state) {
  BenchGame game;
  const int level = static_cast<int>(state.range(0));
  if (!game.EnterLevel(level)) {
    state.SkipWithError("the gameplay scene did not load");
    return;
  }
  for (int i = 0; i < 6 * 60; ++i) game.app->Step();
  auto* handler = GamePlayHandler::instance.Get();
  if (!handler || !handler->Player || !handler->Player->activeInHierarchy()) {
    state.SkipWithError("the player did not get control");
    return;
  }
  for (auto _ : state) game.app->Step();
}
// 1500 frames are 25 s of play, inside every level's time limit.
BENCHMARK(BM_GameplayFrame)
    ->Apply([](benchmark::internal::Benchmark* b) {
      for (const int level : LevelsWithContent()) b->Arg(level);
    })
    ->Iterations(1500)
    ->Unit(benchmark::kMicrosecond);

// The world's layout and navmesh bake, as the loading screen's worker does them.
void BM_GamePlayPrepare(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PrepareGamePlay({}));
}
BENCHMARK(BM_GamePlayPrepare)->Iterations(5)->Unit(benchmark::kMillisecond);

// The same with the navmesh read from the cache an earlier run of the data folder wrote.
void BM_GamePlayPrepareCached(benchmark::State& state) {
  ScratchDir dir;
  const std::filesystem::path cache = NavMeshCacheFile(dir.Path());
  PrepareGamePlay({}, cache);
  for (auto _ : state) benchmark::DoNotOptimize(PrepareGamePlay({}, cache));
}
BENCHMARK(BM_GamePlayPrepareCached)->Iterations(20)->Unit(benchmark::kMillisecond);

bool ChangeToGamePlay(BenchGame& game) {
  GameManager::instance->LevelSelected = 2;
  GameManager::instance->ChangeScene("GamePlay");
  game.app->Step();
  return game.app->engine().scenes.activeScene() == "GamePlay";
}

// The first load of the gameplay scene in a session, from a fresh game at the main menu: with no
// navmesh kept (a data folder's first run) it starts from the one the build shipped; with `kept`
// copied into the data folder first (a later run) it reads that. Neither bakes.
void MeasureFirstGamePlayLoad(benchmark::State& state, const std::filesystem::path& kept) {
  std::unique_ptr<BenchGame> game;
  for (auto _ : state) {
    state.PauseTiming();
    game.reset();
    game = std::make_unique<BenchGame>();
    if (!kept.empty()) {
      const std::filesystem::path cache = NavMeshCacheFile(game->dir.Path());
      std::filesystem::create_directories(cache.parent_path());
      std::filesystem::copy_file(kept, cache, std::filesystem::copy_options::overwrite_existing);
    }
    if (!game->ToMainMenu()) {
      state.SkipWithError("the main menu did not show");
      break;
    }
    state.ResumeTiming();
    const bool loaded = ChangeToGamePlay(*game);
    state.PauseTiming();
    if (!loaded) {
      state.SkipWithError("the gameplay scene did not load");
      break;
    }
    state.ResumeTiming();
  }
}

void BM_GamePlayLoadFrame(benchmark::State& state) { MeasureFirstGamePlayLoad(state, {}); }
BENCHMARK(BM_GamePlayLoadFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_GamePlayLoadFrameCached(benchmark::State& state) {
  ScratchDir warm;
  const std::filesystem::path cache = NavMeshCacheFile(warm.Path());
  PrepareGamePlay({}, cache);
  MeasureFirstGamePlayLoad(state, cache);
}
BENCHMARK(BM_GamePlayLoadFrameCached)->Iterations(5)->Unit(benchmark::kMillisecond);

// Every later load of the session reuses the baked world.
void BM_GamePlayReloadFrame(benchmark::State& state) {
  BenchGame game;
  if (!game.ToMainMenu() || !ChangeToGamePlay(game)) {
    state.SkipWithError("the gameplay scene did not load");
    return;
  }
  for (auto _ : state) {
    if (!ChangeToGamePlay(game)) {
      state.SkipWithError("the gameplay scene did not load");
      break;
    }
  }
}
BENCHMARK(BM_GamePlayReloadFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
