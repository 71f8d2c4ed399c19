// Frame and save-point costs of the real game, headless, on a real SQLite file in a temp folder.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "BenchGame.h"
#include "app/GameApp.h"
#include "core/PersistentDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/trace/Trace.h"
#include "support/TestEngine.h"

namespace {

constexpr double kFrame = GameApp::kFrameSeconds;

void ToMainMenu(BenchGame& game, benchmark::State& state) {
  if (!game.ToMainMenu())
    state.SkipWithError(("expected the main menu, found '" + game.app->engine().scenes.activeScene() + "'").c_str());
}

void BM_EmptyEngineFrame(benchmark::State& state) {
  ScratchDir dir;
  engine::Trace trace;
  engine::EngineConfig config = engine::testing_engine::TestConfig(dir.Path());
  config.seed = 1;
  engine::Engine engine(config, trace);
  engine::Services services(engine, engine::ServicesFor(config));
  for (auto _ : state) engine.Frame(kFrame);
}
BENCHMARK(BM_EmptyEngineFrame)->Unit(benchmark::kMicrosecond);

void BM_MainMenuFrame(benchmark::State& state) {
  BenchGame game;
  ToMainMenu(game, state);
  for (auto _ : state) game.app->Step();
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

// The frame that tears down the current scene and builds the requested one, from the main menu
// with the process-wide managers already in place.
void BM_SceneLoadFrame(benchmark::State& state, const std::string& scene) {
  BenchGame game;
  ToMainMenu(game, state);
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

// The main menu's persistence manager, or nothing (the benchmark skipped with the reason).
PersistentDataManager* SaverAtMainMenu(BenchGame& game, benchmark::State& state) {
  ToMainMenu(game, state);
  PersistentDataManager* saver = PersistentDataManager::instance.Get();
  if (!saver) state.SkipWithError("no PersistentDataManager");
  return saver;
}

// One save point: progress, then the analytics flags, each its own committed write.
void BM_SavePointBothKeys(benchmark::State& state) {
  BenchGame game;
  PersistentDataManager* saver = SaverAtMainMenu(game, state);
  if (!saver) return;
  for (auto _ : state) {
    saver->SaveData();
    saver->SaveAnalyticsData();
  }
  if (!std::filesystem::exists(game.dir.Path() / "progress.sqlite")) state.SkipWithError("no progress.sqlite written");
}
BENCHMARK(BM_SavePointBothKeys)->Unit(benchmark::kMicrosecond);

// The daily reward: its time and the progress in one transaction.
void BM_DailyRewardSavePoint(benchmark::State& state) {
  BenchGame game;
  PersistentDataManager* saver = SaverAtMainMenu(game, state);
  if (!saver) return;
  std::int64_t now = 1800000000;
  for (auto _ : state) saver->CollectDailyReward(now++, 50);
}
BENCHMARK(BM_DailyRewardSavePoint)->Unit(benchmark::kMicrosecond);

// A save point while another program holds the store's write lock (BEGIN IMMEDIATE) for the whole
// run: what the frame pays is handing the records to the writer thread, not waiting for the lock.
void BM_SavePointWithTheWriteLockHeldElsewhere(benchmark::State& state) {
  BenchGame game;
  PersistentDataManager* saver = SaverAtMainMenu(game, state);
  if (!saver) return;
  saver->SaveData();  // the file exists, in its journal mode, before the lock is taken
  sqlite3* holder = nullptr;
  sqlite3_open((game.dir.Path() / "progress.sqlite").c_str(), &holder);
  if (sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    state.SkipWithError("could not take the write lock");
  for (auto _ : state) {
    saver->SaveData();
    saver->SaveAnalyticsData();
  }
  if (!game.app->engine().services().store.writesWaiting()) state.SkipWithError("the lock did not hold the saves");
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
}
BENCHMARK(BM_SavePointWithTheWriteLockHeldElsewhere)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
