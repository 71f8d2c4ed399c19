#pragma once
// The game the picture tools draw with: windowed, seeded, its frames driven at a fixed 1/60 s, on
// a scratch data folder of its own that is removed again, and booted into the main menu.

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/GameApp.h"
#include "platform/trace/Trace.h"

class ScratchGame {
 public:
  static constexpr int kFramesPerSecond = 60;

  explicit ScratchGame(const std::string& tool) {
    std::string pattern = "/tmp/hideaway-" + tool + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder");
    data_ = pattern;
    RunOptions options;
    options.headless = false;
    options.quitAfterSeconds = 24 * 3600.0;  // driven: fixed 1/60 s frames
    options.dataDir = data_;
    options.seed = 1;
    app_ = std::make_unique<GameApp>(options, log_, std::make_unique<engine::Trace>());
    Seconds(10.5);  // the boot screen, into the menu
  }
  ~ScratchGame() {
    app_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
  }
  ScratchGame(const ScratchGame&) = delete;
  ScratchGame& operator=(const ScratchGame&) = delete;

  GameApp& app() { return *app_; }
  engine::Engine& engine() { return app_->engine(); }
  void Step() { app_->Step(); }
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * kFramesPerSecond); ++i) app_->Step();
  }

 private:
  std::filesystem::path data_;
  std::ostringstream log_;
  std::unique_ptr<GameApp> app_;
};
