// Rendered frames under a display (Xvfb with Mesa's software renderer on a build machine): the
// gameplay frame of level 2 at 1280×720, drawn and swapped, against a loop that only clears and
// swaps the same window. Without a display both skip.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "BenchGame.h"
#include "level/GamePlayHandler.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/sdl/SdlWindow.h"
#include "scenes/HintPictures.h"
#include "support/TestEngine.h"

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
  const engine::EngineConfig config = engine::testing_engine::TestConfig(dir.Path());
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

// A whole frame of level 2 in play at a preset (0 low, 1 medium, 2 high): events, the game's
// frame, the drawing and the swap; with the draw calls and triangles of the frame.
void BM_RenderedFrame(benchmark::State& state) {
  if (!HasDisplay()) return state.SkipWithError(kNoDisplay);
  const auto quality = static_cast<engine::Quality>(state.range(0));
  BenchGame game(std::nullopt, BenchGame::Presentation::Rendered, quality);
  if (!game.EnterLevel(2)) return state.SkipWithError("the gameplay scene did not load");
  for (int i = 0; i < 6 * 60; ++i) game.app->Step();
  auto* handler = GamePlayHandler::instance.Get();
  if (!handler || !handler->Player || !handler->Player->activeInHierarchy())
    return state.SkipWithError("the player did not get control");
  for (auto _ : state) game.app->Step();
  const engine::FrameStats stats = game.app->renderer().frameStats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.SetLabel(engine::QualityName(quality));
}
BENCHMARK(BM_RenderedFrame)->DenseRange(0, 2)->Iterations(600)->Unit(benchmark::kMillisecond);

// Level 4 at a preset, the torch in the hand lit (1) or not yet taken (0): the same whole frame,
// the beam lit per pixel on every mesh it reaches, facing the living room from the player's start.
void BM_TorchFrame(benchmark::State& state) {
  if (!HasDisplay()) return state.SkipWithError(kNoDisplay);
  const auto quality = static_cast<engine::Quality>(state.range(0));
  BenchGame game(std::nullopt, BenchGame::Presentation::Rendered, quality);
  if (!game.EnterLevel(4)) return state.SkipWithError("the gameplay scene did not load");
  for (int i = 0; i < 6 * 60; ++i) game.app->Step();
  auto* handler = GamePlayHandler::instance.Get();
  if (!handler || !handler->Player || !handler->Player->activeInHierarchy())
    return state.SkipWithError("the player did not get control");
  engine::GameObject* torch = game.app->engine().FindByPath("Player/View/PlayerTorch");
  if (!torch) return state.SkipWithError("level 4 has no torch in the player's hand");
  torch->SetActive(state.range(1) != 0);
  for (auto _ : state) game.app->Step();
  const engine::FrameStats stats = game.app->renderer().frameStats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.SetLabel(std::string(engine::QualityName(quality)) + (state.range(1) != 0 ? ", torch lit" : ", no torch"));
}
BENCHMARK(BM_TorchFrame)->ArgsProduct({{0, 1, 2}, {0, 1}})->Iterations(600)->Unit(benchmark::kMillisecond);

// One hint picture as the hint panel draws it on first use: level 3's spare key seen from the
// viewpoint chosen for it, 640 × 360, drawn offscreen and read back, at the default preset.
void BM_HintPicture(benchmark::State& state) {
  if (!HasDisplay()) return state.SkipWithError(kNoDisplay);
  BenchGame game(std::nullopt, BenchGame::Presentation::Rendered);
  if (!game.EnterLevel(3)) return state.SkipWithError("the gameplay scene did not load");
  for (int i = 0; i < 60; ++i) game.app->Step();
  engine::Engine& e = game.app->engine();
  const engine::GameObject* key = e.FindByPath("Levels/Level3/Environment/SpareKey");
  if (!key) return state.SkipWithError("level 3 has no spare key");
  const engine::PictureView view = HintViewOf(e, *key, key->transform().position());
  for (auto _ : state) {
    std::optional<engine::Picture> picture = e.renderer()->RenderPicture(view);
    if (!picture) return state.SkipWithError("nothing was drawn");
    benchmark::DoNotOptimize(picture->rgba.data());
  }
}
BENCHMARK(BM_HintPicture)->Iterations(30)->Unit(benchmark::kMillisecond);

// From nothing to the first frame on the screen: the window, the GL context, the shaders, the
// surface textures read and uploaded, the engine and the boot scene, one frame drawn and swapped.
void BM_StartToFirstFrame(benchmark::State& state) {
  if (!HasDisplay()) return state.SkipWithError(kNoDisplay);
  for (auto _ : state) {
    BenchGame game(std::nullopt, BenchGame::Presentation::Rendered);
    game.app->Step();
    state.PauseTiming();
    game.app.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
