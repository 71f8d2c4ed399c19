#pragma once
// The game as a process: the engine, the shared records, the scenes and the run loop.
//
// Errors, at the application edge: exceptions (UsageError, engine::WindowError) end the run
// from main() with one message and an exit status; a run's own failure (Engine::Fail, a
// driven run left unsaved) is an exit status of Run().

#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "app/FrameTimes.h"
#include "app/RunOptions.h"
#include "app/ScriptRunner.h"
#include "core/GameAssets.h"
#include "platform/core/Engine.h"
#include "platform/input/Controls.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/Content.h"

namespace engine {
class Window;
class Renderer;
class Services;
}  // namespace engine

class GameApp {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  // Throws UsageError for a trace that cannot be opened, engine::WindowError when a run that
  // is not headless cannot open its window. A trace given here (tests keep theirs in
  // memory) replaces the one the options name, and the debug log then stays off standard error.
  // `beforeStore` runs once the command line, script and trace are known good, before anything
  // touches the store (the application takes the store's lock there).
  GameApp(const RunOptions& options, std::ostream& out, std::unique_ptr<engine::Trace> trace = nullptr,
          const std::function<void()>& beforeStore = {});
  ~GameApp();

  engine::Engine& engine() { return *engine_; }
  engine::Services& services() { return *services_; }
  const engine::Renderer& renderer() const { return *renderer_; }
  engine::Controls& controls() { return *controls_; }
  GameAssets& records() { return records_; }
  const Content& content() const { return content_; }
  engine::Trace& trace() { return *trace_; }

  // Runs until the game quits; returns the process exit status.
  int Run();
  // How long the exit waits, once the progress is saved, for a level still being prepared on its
  // worker; past it the game leaves without it.
  std::chrono::milliseconds loaderExitWait{5000};
  // The exit gave up on a worker: it may still run, so the process should end without running
  // the static destructors it could still be using (std::_Exit).
  bool loaderLeftRunning() const { return loaderLeftRunning_; }
  // One frame: the window's events, the script, the engine's frame (drawn), the screenshots,
  // then the frame on screen. Headless and driven frames last 1/60 s (the first none).
  void Step();

  static constexpr int kExitOk = 0;
  static constexpr int kExitFailure = 1;
  static constexpr int kExitUsage = 2;
  // A driven run (script, autoplay, --quit-after) that ended with its progress not saved.
  static constexpr int kExitUnsaved = 3;

 private:
  bool Driven() const;
  void OpenPresentation();
  void PollWindow();
  double NextFrameSeconds();
  void RunFrame(double seconds);
  void TakeScreenshots();
  std::string SaveScreenshot(const std::string& file);
  void FinishRun();

  RunOptions options_;
  std::ostream& out_;
  std::unique_ptr<engine::Trace> trace_;
  Content content_;
  GameAssets records_;
  std::unique_ptr<engine::Engine> engine_;
  // The store, ads, analytics and browser the game calls; they go before the engine.
  std::unique_ptr<engine::Services> services_;
  // The 3D world of the run; both outlive every object, since components unregister from them.
  std::unique_ptr<engine::PhysicsWorld> physics_;
  std::unique_ptr<engine::NavigationWorld> navigation_;
  std::optional<ScriptRunner> script_;
  std::optional<Autoplay> autoplay_;
  // Presentation: the window, what draws into it and what reads the player's devices; the null
  // window and renderer in headless runs.
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::Renderer> renderer_;
  std::unique_ptr<engine::Controls> controls_;
  std::optional<std::chrono::steady_clock::time_point> lastFrame_;
  bool screenshotTaken_ = false;
  FrameTimes frameTimes_;
  bool firstFrame_ = true;
  bool loaderLeftRunning_ = false;
};
