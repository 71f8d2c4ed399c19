// Gameplay costs: a frame of each level in play, and the gameplay scene's load with its navmesh bake.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "app/GameApp.h"
#include "core/GameManager.h"
#include "level/GamePlayHandler.h"
#include "scenes/GamePlayScene.h"

namespace {

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hideaway-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A game booted to the main menu, ready to be sent into a level.
struct GameInMenu {
  ScratchDir dir;
  std::ofstream devnull{"/dev/null"};
  std::unique_ptr<GameApp> app;

  GameInMenu() {
    RunOptions options;
    options.headless = true;
    options.dataDir = dir.path();
    options.seed = 1;
    app = std::make_unique<GameApp>(options, devnull, std::make_unique<engine::Trace>());
    for (int i = 0; i < 630; ++i) app->Step();
  }

  bool Enter(int level) {
    GameManager::instance->LevelSelected = level;
    GameManager::instance->ChangeScene("GamePlay");
    app->Step();
    return app->engine().scenes.activeScene() == "GamePlay";
  }
};

// A frame of play: the opening cut-scene is over, the player stands at the start, the enemy walks
// its patrol where the level has one, the timer counts.
void BM_GameplayFrame(benchmark::State& state) {
  GameInMenu game;
  const int level = static_cast<int>(state.range(0));
  if (!game.Enter(level)) {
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
BENCHMARK(BM_GameplayFrame)->DenseRange(0, 4)->Iterations(1500)->Unit(benchmark::kMicrosecond);

// The world's layout and navmesh bake, as the loading screen's worker does them.
void BM_GamePlayPrepare(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PrepareGamePlay({}));
}
BENCHMARK(BM_GamePlayPrepare)->Iterations(5)->Unit(benchmark::kMillisecond);

// The whole load as a restart does it: prepare on the spot, tear down, build, start.
void BM_GamePlayLoadFrame(benchmark::State& state) {
  GameInMenu game;
  for (auto _ : state) {
    if (!game.Enter(2)) {
      state.SkipWithError("the gameplay scene did not load");
      break;
    }
  }
}
BENCHMARK(BM_GamePlayLoadFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
