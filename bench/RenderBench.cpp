// Rendered frames under a display (Xvfb with Mesa's software renderer on a build machine): the
// gameplay frame of level 2 at 1280×720, drawn and swapped, against a loop that only clears and
// swaps the same window. Without a display both skip.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "BenchGame.h"
#include "level/GamePlayHandler.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/sdl/SdlWindow.h"

namespace {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

constexpr const char* kNoDisplay = "no display (run under xvfb-run, with LIBGL_ALWAYS_SOFTWARE=1 for llvmpipe)";

// The same window and renderer with nothing to draw: a clear of colour and depth, and the swap.
void BM_EmptySwapLoop(benchmark::State& state) {
  if (!HasDisplay()) return state.SkipWithError(kNoDisplay);
  ScratchDir dir;
  engine::Trace trace;
  engine::EngineConfig config;
  config.dataDir = dir.path();
  config.echoLog = false;
  engine::WindowSettings settings;
  settings.vsync = false;  // the figure is the work, not the display's pace
  std::unique_ptr<engine::Window> window = engine::OpenSdlWindow(settings);
  engine::Engine engine(config, trace);
  std::unique_ptr<engine::Renderer> renderer = engine::MakeGlRenderer(engine, *window);
  engine::Controls controls(engine);
  for (auto _ : state) {
    window->PollEvents(controls);
    renderer->Render();
    window->Present();
  }
  engine.Shutdown();
}
BENCHMARK(BM_EmptySwapLoop)->Iterations(600)->Unit(benchmark::kMillisecond);

// A whole frame of level 2 in play: events, the game's frame, the drawing and the swap.
void BM_RenderedFrame(benchmark::State& state) {
  if (!HasDisplay()) return state.SkipWithError(kNoDisplay);
  BenchGame game(std::nullopt, BenchGame::Presentation::Rendered);
  if (!game.EnterLevel(2)) return state.SkipWithError("the gameplay scene did not load");
  for (int i = 0; i < 6 * 60; ++i) game.app->Step();
  auto* handler = GamePlayHandler::instance.Get();
  if (!handler || !handler->Player || !handler->Player->activeInHierarchy())
    return state.SkipWithError("the player did not get control");
  for (auto _ : state) game.app->Step();
}
BENCHMARK(BM_RenderedFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
