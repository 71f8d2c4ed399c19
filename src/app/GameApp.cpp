#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <system_error>
#include <thread>

#include "app/AnalyticsSetup.h"
#include "app/AudioSetup.h"
#include "app/StopSignals.h"
#include "core/PlayerSettings.h"
#include "platform/core/Services.h"
#include "platform/render/QualityChoice.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/ttf/TextRaster.h"
#include "platform/system/DataFolder.h"
#include "platform/system/Translations.h"
#include "platform/window/Window.h"
#include "platform/window/sdl/SdlWindow.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GameScenes.h"
#include "sound/SoundManager.h"
#include "ui/SettingsControls.h"

namespace {

// A frame after a stall (a dragged window, a debugger) counts as this long at most, so the
// player does not fall through a floor or jump past a trigger.
constexpr double kLongestFrameSeconds = 0.1;

constexpr const char* kWindowTitle = "Hideaway";
// The desktop entry's id: the window's class and icon name, so launchers match the two.
constexpr const char* kAppId = "net.hideaway.Hideaway";

bool HasScreenshot(const std::vector<ScriptCommand>& commands, int& line) {
  for (const ScriptCommand& command : commands)
    if (command.kind == ScriptCommand::Kind::Screenshot) {
      line = command.line;
      return true;
    }
  return false;
}

}  // namespace

GameApp::GameApp(const RunOptions& options, std::ostream& out, std::unique_ptr<engine::Trace> trace,
                 const std::function<void()>& beforeStore)
    : options_(options), out_(out), trace_(std::move(trace)) {
  // The script is read before anything else, so a bad line stops the run before the store is touched.
  if (!options_.scriptFile.empty()) {
    std::vector<ScriptCommand> commands = LoadScript(options_.scriptFile);
    if (int line = 0; options_.headless && HasScreenshot(commands, line))
      throw UsageError(options_.scriptFile + ":" + std::to_string(line) +
                       ": screenshot needs a window, and --headless has none");
    script_.emplace(std::move(commands), out_);
  }
  if (options_.autoplayLevels) autoplay_.emplace(*options_.autoplayLevels, out_);
  const bool quiet = trace_ != nullptr;
  try {
    if (!trace_)
      trace_ = options_.traceTarget.empty() ? std::make_unique<engine::Trace>()
                                            : engine::Trace::OpenFile(options_.traceTarget);
  } catch (const std::exception& e) {
    throw UsageError(std::string("--trace: ") + e.what());
  }
  engine::EngineConfig config;
  config.echoLog = !quiet;
  config.dataDir = options_.dataDir;
  // Beside a data folder given on its own (tests, a second player), else the desktop's cache.
  config.cacheDir = !options_.cacheDir.empty() ? options_.cacheDir
                    : options_.dataDir.empty() ? std::filesystem::path{}
                                               : options_.dataDir / "cache";
  config.seed = options_.seed.value_or(std::random_device{}());
  // The window first: a run that cannot show itself stops before the game touches anything.
  if (!options_.headless) {
    engine::WindowSettings window;
    window.title = kWindowTitle;
    window.appId = kAppId;
    window.iconFile = engine::GameDataFolder() / "icons" / (std::string(kAppId) + ".png");
    window.minimumSize = {kMinimumWindowWidth, kMinimumWindowHeight};
    if (options_.windowSize) window.size = {options_.windowSize->first, options_.windowSize->second};
    window_ = engine::OpenSdlWindow(window);
    try {
      engine::RequireFonts();
    } catch (const std::runtime_error& e) {
      throw engine::WindowError(e.what());
    }
  }
  if (beforeStore) beforeStore();
  engine_ = std::make_unique<engine::Engine>(config, *trace_);
  engine::ServicesConfig servicesConfig = engine::ServicesFor(config);
  servicesConfig.adTag = options_.adTag;
  services_ = std::make_unique<engine::Services>(*engine_, servicesConfig);
  // --set: each as if the player had chosen it in the settings, before anything reads them.
  for (const auto& [key, value] : options_.settings) settings::Store(engine_->services().store, key, value);
  SetUpAudio(*engine_, options_);
  SetUpAnalyticsService(*engine_, options_);
  physics_ = std::make_unique<engine::PhysicsWorld>(*engine_);
  navigation_ = std::make_unique<engine::NavigationWorld>(*engine_);
  OpenPresentation();
  if (script_) script_->SetControls(*controls_);
  if (autoplay_) autoplay_->SetControls(*controls_);
  SoundManager::ForgetInstance();
  RegisterGameScenes(*engine_, {records_, content_, options_.configUrl, engine_->services().cacheDir});
  engine_->scenes.LoadScene(kBootScene);
}

void GameApp::OpenPresentation() {
  if (window_) {
    try {
      // The light the build baked is read where it was installed; a bake of the player's own
      // (a layout the shipped copy no longer matches) goes to the cache beside the navmesh's.
      renderer_ = engine::MakeGlRenderer(*engine_, *window_, engine::GameDataFolder() / "textures",
                                         {engine_->services().cacheDir, ShippedWorldFolder()});
      renderer_->SetQuality(
          engine::ChooseQuality(engine_->services().store, options_.quality, renderer_->deviceName()));
    } catch (const std::runtime_error& e) {
      throw engine::WindowError(std::string("cannot draw the game: ") + e.what());
    }
  } else {
    window_ = std::make_unique<engine::NullWindow>();
    renderer_ = std::make_unique<engine::NullRenderer>();
    // Nothing is drawn: only a preset asked for is kept, for the runs that draw.
    if (options_.quality)
      engine_->services().store.SetString(engine::kQualitySettingKey, engine::QualityName(*options_.quality));
  }
  engine_->AddSystem(*renderer_);
  engine_->SetPresentation(renderer_.get(), window_.get());
  engine::StartTranslations(engine::GameDataFolder() / "locale");
  settings::ApplyAtStart(*engine_);
  controls_ = std::make_unique<engine::Controls>(*engine_);
}

GameApp::~GameApp() {
  // Objects go first (their colliders and agents leave the worlds), then the worlds, then the
  // engine; the renderer and its window outlast everything they drew.
  engine_->Shutdown();
  engine_->RemoveSystem(*renderer_);
  navigation_.reset();
  physics_.reset();
  services_.reset();
  engine_.reset();
  controls_.reset();
  renderer_.reset();
  window_.reset();
}

bool GameApp::Driven() const {
  return (script_ && !script_->finished()) || (autoplay_ && !autoplay_->finished()) ||
         options_.quitAfterSeconds.has_value();
}

void GameApp::PollWindow() {
  window_->PollEvents(*controls_);
  if (controls_->TakeFullscreenRequest()) window_->ToggleFullscreen();
  if (window_->closeRequested()) engine_->Quit();
  if (bool minimised = false; window_->TakeMinimisedChange(minimised)) engine_->SetApplicationPaused(minimised);
  // A player's run pauses when the player turns to another window; a script or the autoplay plays
  // on whatever the desktop's focus does.
  if (bool focused = true; window_->TakeFocusChange(focused) && !Driven()) engine_->SetApplicationFocused(focused);
  // F11, Alt+Enter or the window manager switched it: the setting follows, and with it the
  // settings' switch.
  if (bool fullscreen = false; window_->TakeFullscreenChange(fullscreen)) {
    settings::Write(*engine_, settings::kFullscreen, fullscreen ? 1 : 0);
    for (SettingsControls* panel : engine_->FindObjectsOfType<SettingsControls>()) panel->Refresh();
  }
}

double GameApp::NextFrameSeconds() {
  const auto now = std::chrono::steady_clock::now();
  const auto last = lastFrame_;
  lastFrame_ = now;
  if (firstFrame_) return 0.0;
  // Headless, scripted and autoplayed runs step fixed frames, so a script means the same with a
  // window as without one; a player's run follows the clock.
  if (options_.headless || Driven() || !last) return kFrameSeconds;
  return std::min(kLongestFrameSeconds, std::chrono::duration<double>(now - *last).count());
}

void GameApp::Step() {
  PollWindow();
  if (script_) script_->BeforeFrame(*engine_);
  if (autoplay_) autoplay_->BeforeFrame(*engine_);
  if (engine_->quitRequested()) return;
  const double seconds = NextFrameSeconds();
  // A driven run sees a background load by its progress steps, so the load lasts the same frames
  // on any machine and the run repeats exactly; a player's run takes it in as fast as it comes.
  const bool driven = Driven();
  engine_->scenes.ObserveLoadsBySteps(driven);
  // Other fixed frames race ahead of real time; while a scene is prepared on its worker they keep
  // pace with it, so a load lasts as many frames as it takes real time, not a hundred thousand.
  // A --realtime run is paced to the clock already.
  if (!driven && seconds == kFrameSeconds && !options_.realtime && engine_->scenes.preparing())
    std::this_thread::sleep_for(std::chrono::microseconds(16667));
  if (!options_.frameTimesFile.empty()) frameTimes_.FrameStarted();
  // Headless runs keep the controls' state too (the captured cursor, a held stick), so a script
  // or the autoplay presses with what a player at a window would have.
  controls_->Update(seconds);
  if (!options_.headless) renderer_->ShowTouchStick(controls_->touchStick());
  RunFrame(seconds);
  firstFrame_ = false;
  TakeScreenshots();
  window_->SetCursorCaptured(controls_->cursorCaptured());
  window_->Present();
  if (options_.quitAfterSeconds && engine_->time().unscaledTime + 1e-9 >= *options_.quitAfterSeconds) engine_->Quit();
}

// What escapes a frame ends the run with its message through the normal exit, which saves the
// player's progress, rather than taking the process down with it.
void GameApp::RunFrame(double seconds) {
  try {
    engine_->Frame(seconds);
  } catch (const std::exception& error) {
    engine_->Fail(std::string("The game cannot go on: ") + error.what());
  }
}

std::string GameApp::SaveScreenshot(const std::string& file) {
  const std::optional<engine::Picture> picture = renderer_->ReadFrame();
  if (!picture) return "needs a window (this run is headless)";
  return engine::SavePng(*picture, file);
}

void GameApp::TakeScreenshots() {
  if (script_) script_->SaveScreenshots(*engine_, [this](const std::string& file) { return SaveScreenshot(file); });
  if (options_.screenshotFile.empty() || screenshotTaken_ || !options_.screenshotAtSeconds) return;
  if (engine_->time().unscaledTime + 1e-9 < *options_.screenshotAtSeconds) return;
  screenshotTaken_ = true;
  if (const std::string why = SaveScreenshot(options_.screenshotFile); !why.empty())
    engine_->Fail("--screenshot: " + why);
}

void GameApp::FinishRun() {
  // Without a time, the picture is of the game as it ends. The shown frame's buffer is gone after
  // the swap, so it is drawn once more.
  if (!options_.screenshotFile.empty() && !screenshotTaken_) {
    screenshotTaken_ = true;
    renderer_->Render();
    if (const std::string why = SaveScreenshot(options_.screenshotFile); !why.empty())
      std::cerr << "hideaway: --screenshot: " << why << "\n";
  }
  if (!options_.frameTimesFile.empty()) {
    if (const std::string why = frameTimes_.Write(options_.frameTimesFile); !why.empty())
      std::cerr << "hideaway: --frame-times: " << why << "\n";
    std::cerr << "hideaway: " << frameTimes_.Summary() << "\n";
  }
}

int GameApp::Run() {
  // main has installed them already (tests that run the game in process have not).
  InstallStopSignals();
  auto nextFrame = std::chrono::steady_clock::now();
  while (!engine_->quitRequested()) {
    Step();
    if (StopRequested()) engine_->Quit();
    // A player's run keeps to the display when it waits for its refresh; a --realtime run keeps
    // its fixed frames to the clock even then, since a display may refresh faster than 60 Hz.
    if (options_.realtime || (!Driven() && !window_->paced())) {
      // Keep to 60 frames a second; after a stall, at most 50 ms are made up, not the whole stall.
      nextFrame = std::max(nextFrame + std::chrono::microseconds(16667),
                           std::chrono::steady_clock::now() - std::chrono::milliseconds(50));
      std::this_thread::sleep_until(nextFrame);
    } else {
      nextFrame = std::chrono::steady_clock::now();
    }
  }
  FinishRun();
  engine_->Shutdown();
  // The progress is saved by now; a load stuck in a read (a hung network folder) must not hold
  // the exit for ever.
  if (!engine_->scenes.FinishLoads(loaderExitWait)) {
    loaderLeftRunning_ = true;
    engine_->log.Warning("The level being loaded had not finished " + std::to_string(loaderExitWait.count()) +
                         " ms after the game began to close; it closes without it (the progress was saved first).");
  }
  if (script_ && script_->error()) {
    std::cerr << "hideaway: " << *script_->error() << "\n";
    return kExitUsage;
  }
  if (engine_->failure()) {
    std::cerr << "hideaway: " << *engine_->failure() << "\n";
    return kExitFailure;
  }
  if (autoplay_ && !autoplay_->allCompleted()) return kExitFailure;
  // A driven run checks its result; progress that did not reach the store is not a success.
  if (engine_->unsaved() && (script_ || autoplay_ || options_.quitAfterSeconds)) {
    std::cerr << "hideaway: " << *engine_->unsaved() << "\n";
    return kExitUnsaved;
  }
  return kExitOk;
}
