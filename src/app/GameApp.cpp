#include "app/GameApp.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <random>
#include <thread>

#include "app/AudioSetup.h"
#include "scenes/GameScenes.h"
#include "sound/SoundManager.h"

namespace {
volatile std::sig_atomic_t gStopRequested = 0;
void RequestStop(int) { gStopRequested = 1; }
}  // namespace

GameApp::GameApp(const RunOptions& options, std::ostream& out, std::unique_ptr<engine::Trace> trace)
    : options_(options), out_(out), trace_(std::move(trace)) {
  // The script is read before anything else, so a bad line stops the run before the store is touched.
  if (!options_.scriptFile.empty()) script_.emplace(LoadScript(options_.scriptFile), out_);
  if (options_.autoplayLevels) autoplay_.emplace(*options_.autoplayLevels, out_);
  const bool quiet = trace_ != nullptr;
  try {
    if (!trace_)
      trace_ = options_.traceTarget.empty() ? std::make_unique<engine::Trace>() : engine::Trace::OpenFile(options_.traceTarget);
  } catch (const std::exception& e) {
    throw UsageError(std::string("--trace: ") + e.what());
  }
  engine::EngineConfig config;
  config.echoLog = !quiet;
  config.dataDir = options_.dataDir;
  config.seed = options_.seed.value_or(std::random_device{}());
  engine_ = std::make_unique<engine::Engine>(config, *trace_);
  SetUpAudio(*engine_, options_);
  physics_ = std::make_unique<engine::PhysicsWorld>(*engine_);
  navigation_ = std::make_unique<engine::NavigationWorld>(*engine_);
  SoundManager::ForgetInstance();
  RegisterGameScenes(*engine_, {records_, content_, options_.configUrl});
  engine_->scenes.LoadScene(kBootScene);
}

GameApp::~GameApp() {
  // Objects go first (their colliders and agents leave the worlds), then the worlds, then the engine.
  engine_->Shutdown();
  navigation_.reset();
  physics_.reset();
  engine_.reset();
}

bool GameApp::Driven() const {
  return (script_ && !script_->finished()) || (autoplay_ && !autoplay_->finished()) ||
         options_.quitAfterSeconds.has_value();
}

void GameApp::Step() {
  if (script_) script_->BeforeFrame(*engine_);
  if (autoplay_) autoplay_->BeforeFrame(*engine_);
  if (engine_->quitRequested()) return;
  // Headless frames race ahead of real time; while a scene is prepared on its worker they keep
  // pace with it, so a load lasts as many frames as it takes real time, not a hundred thousand.
  if (engine_->scenes.preparing()) std::this_thread::sleep_for(std::chrono::microseconds(16667));
  engine_->Frame(firstFrame_ ? 0.0 : kFrameSeconds);
  firstFrame_ = false;
  if (options_.quitAfterSeconds && engine_->time().unscaledTime + 1e-9 >= *options_.quitAfterSeconds) engine_->Quit();
}

int GameApp::Run() {
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  auto nextFrame = std::chrono::steady_clock::now();
  while (!engine_->quitRequested()) {
    Step();
    if (gStopRequested) engine_->Quit();
    if (!Driven()) {
      nextFrame += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(nextFrame);
    } else {
      nextFrame = std::chrono::steady_clock::now();
    }
  }
  engine_->Shutdown();
  if (script_ && script_->error()) {
    std::cerr << "hideaway: " << *script_->error() << "\n";
    return kExitUsage;
  }
  if (engine_->failure()) {
    std::cerr << "hideaway: " << *engine_->failure() << "\n";
    return kExitFailure;
  }
  if (autoplay_ && !autoplay_->allCompleted()) return kExitFailure;
  return kExitOk;
}
