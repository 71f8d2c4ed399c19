// What one analytics event costs the main thread when a service is set up: the local log line and
// the queue's committed insert. The upload thread does the rest (here against an address nobody
// answers, so it only backs off).

#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/system/DebugLog.h"
#include "platform/system/SystemClock.h"
#include "platform/trace/Trace.h"

namespace {

// Argument 1: with a service set up; 0: the local log line alone, for comparison.
void BM_AnalyticsEvent(benchmark::State& state) {
  ScratchDir dir;
  engine::Trace trace;
  engine::DebugLog log(trace, false);
  engine::SystemClock clock;
  engine::AnalyticsSdk sdk(dir.Path(), clock, trace, log);
  sdk.Initialize();
  if (state.range(0) == 1) {
    engine::AnalyticsServiceSettings settings;
    settings.url = "http://127.0.0.1:1/events";
    settings.exitFlush = std::chrono::milliseconds(0);
    sdk.ConnectService(engine::AnalyticsService::Open(dir.Path(), settings, clock.NowUtcSeconds(), log));
    if (!sdk.service()) state.SkipWithError("no analytics queue");
  }
  for (auto _ : state) sdk.AddProgressionEvent(engine::ProgressionStatus::Start, "Mode0", "GameplayStartWithLevel1");
}
BENCHMARK(BM_AnalyticsEvent)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
