#include "app/GameApp.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <random>
#include <thread>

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
  SoundManager::ForgetInstance();
  RegisterGameScenes(*engine_, {records_, content_});
  engine_->scenes.LoadScene(kBootScene);
}

GameApp::~GameApp() { engine_.reset(); }

bool GameApp::Driven() const { return (script_ && !script_->finished()) || options_.quitAfterSeconds.has_value(); }

void GameApp::Step() {
  if (script_) script_->BeforeFrame(*engine_);
  if (engine_->quitRequested()) return;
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
  return kExitOk;
}
