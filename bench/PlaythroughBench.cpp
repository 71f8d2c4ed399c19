// The headless playthrough: every level with content played by its walkthrough, from the main menu
// through the level selection, in process. The figure is game seconds per wall second.

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "BenchGame.h"

namespace {

void BM_Playthrough(benchmark::State& state) {
  const std::vector<int> levels = LevelsWithContent();
  double gameSeconds = 0;
  double wallSeconds = 0;
  double cpuSeconds = 0;
  for (auto _ : state) {
    BenchGame game(levels);
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    while (!game.app->engine().quitRequested()) game.app->Step();
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpuSeconds += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    gameSeconds += game.app->engine().time().unscaledTime;
    if (!game.app->engine().failure() && game.out().find("failed") == std::string::npos) continue;
    state.SkipWithError(("the playthrough did not complete: " + game.out()).c_str());
    return;
  }
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
  state.counters["realtime_factor"] = gameSeconds / wallSeconds;
  // Without the loading screens' pacing: headless, a load lasts as many frames as its bake takes
  // real time, so the wall figure carries every navmesh bake at 1× speed.
  state.counters["cpu_factor"] = gameSeconds / cpuSeconds;
}
BENCHMARK(BM_Playthrough)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
