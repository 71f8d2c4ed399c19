// Frame and save-point costs of the real game, headless, on a real SQLite file in a temp folder.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "app/GameApp.h"
#include "core/PersistentDataManager.h"
#include "platform/core/Engine.h"
#include "platform/trace/Trace.h"

namespace {

constexpr double kFrame = GameApp::kFrameSeconds;
// The main menu has loaded by 10.02 s; half a second more lets its opening tweens settle in.
constexpr int kFramesIntoMainMenu = 630;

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

// A whole game in process. A no-op trace keeps the debug log off standard error, so the figures
// measure the game and not the terminal.
struct BenchGame {
  ScratchDir dir;
  std::ofstream devnull{"/dev/null"};
  std::unique_ptr<GameApp> app;

  BenchGame() {
    RunOptions options;
    options.headless = true;
    options.dataDir = dir.path();
    options.seed = 1;
    app = std::make_unique<GameApp>(options, devnull, std::make_unique<engine::Trace>());
  }
  ~BenchGame() { app.reset(); }

  void ToMainMenu(benchmark::State& state) {
    for (int i = 0; i < kFramesIntoMainMenu; ++i) app->Step();
    if (app->engine().scenes.activeScene() != "MainMenu")
      state.SkipWithError(("expected the main menu, found '" + app->engine().scenes.activeScene() + "'").c_str());
  }
};

void BM_EmptyEngineFrame(benchmark::State& state) {
  ScratchDir dir;
  engine::Trace trace;
  engine::EngineConfig config;
  config.dataDir = dir.path();
  config.seed = 1;
  config.echoLog = false;
  engine::Engine engine(config, trace);
  for (auto _ : state) engine.Frame(kFrame);
}
BENCHMARK(BM_EmptyEngineFrame)->Unit(benchmark::kMicrosecond);

void BM_MainMenuFrame(benchmark::State& state) {
  BenchGame game;
  game.ToMainMenu(state);
  for (auto _ : state) game.app->Step();
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

// The frame that tears down the current scene and builds the requested one, from the main menu
// with the process-wide managers already in place.
void BM_SceneLoadFrame(benchmark::State& state, const std::string& scene) {
  BenchGame game;
  game.ToMainMenu(state);
  engine::Engine& engine = game.app->engine();
  for (auto _ : state) {
    if (!engine.scenes.LoadScene(scene)) {
      state.SkipWithError(("scene '" + scene + "' is not registered").c_str());
      break;
    }
    game.app->Step();
  }
  if (engine.scenes.activeScene() != scene) state.SkipWithError(("scene '" + scene + "' did not load").c_str());
}
BENCHMARK_CAPTURE(BM_SceneLoadFrame, Boot, std::string("Boot"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneLoadFrame, MainMenu, std::string("MainMenu"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneLoadFrame, Level, std::string("Level"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneLoadFrame, Loading, std::string("Loading"))->Unit(benchmark::kMicrosecond);

// One save point: progress, then the analytics flags, each its own committed write.
void BM_SavePointBothKeys(benchmark::State& state) {
  BenchGame game;
  game.ToMainMenu(state);
  PersistentDataManager* saver = PersistentDataManager::instance.Get();
  if (!saver) {
    state.SkipWithError("no PersistentDataManager");
    return;
  }
  for (auto _ : state) {
    saver->SaveData();
    saver->SaveAnalyticsData();
  }
  if (!std::filesystem::exists(game.dir.path() / "progress.sqlite")) state.SkipWithError("no progress.sqlite written");
}
BENCHMARK(BM_SavePointBothKeys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
