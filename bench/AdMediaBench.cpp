// A rendered frame under a playing 720p video ad (the game's own interstitial over the main menu,
// at the Medium preset): the game's frame, the picture due taken from the decoder's worker and
// uploaded, the drawing and the swap. The decoder's own work runs beside it on its thread, so on
// two cores this is what the player's frame costs while an ad plays. Without a display it skips.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchGame.h"
#include "platform/ads/AdOverlay.h"
#include "platform/core/Services.h"
#include "platform/ui/Button.h"
#include "support/OwnCreativeAds.h"

namespace {

void BM_VideoAdFrame(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return state.SkipWithError("no display (run under xvfb-run)");
  BenchGame game(std::nullopt, BenchGame::Presentation::Rendered, engine::Quality::Medium);
  if (!game.ToMainMenu()) return state.SkipWithError("the main menu did not load");
  engine::AdOverlay& overlay = game.app->engine().services().ads.overlay();
  const auto show = [&] {
    engine::FullScreenShow ad;
    ad.format = "interstitial";
    ad.ad = testing_support::OwnVideoAd();
    ad.events = std::make_shared<testing_support::KeptAdEvents>();
    return overlay.ShowFullScreen(std::move(ad));
  };
  if (!show()) return state.SkipWithError("the ad was not shown");
  for (int i = 0; i < 30; ++i) game.app->Step();  // its first pictures up
  int shows = 1;
  for (auto _ : state) {
    // Each run of the video is ten seconds; once one has played, it is closed and the next starts.
    engine::GameObject* close = game.app->engine().FindByPath(engine::AdOverlay::kCloseButtonPath);
    if (close && close->activeInHierarchy()) {
      state.PauseTiming();
      close->GetComponent<engine::Button>()->Press();
      game.app->Step();
      show();
      for (int i = 0; i < 30; ++i) game.app->Step();
      ++shows;
      state.ResumeTiming();
    }
    game.app->Step();
  }
  state.counters["ad_runs"] = shows;
}
BENCHMARK(BM_VideoAdFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
