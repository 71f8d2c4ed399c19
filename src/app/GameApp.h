#pragma once
// The game as a process: the engine, the shared records, the scenes and the run loop.

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "app/RunOptions.h"
#include "app/ScriptRunner.h"
#include "core/GameAssets.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/Content.h"

class GameApp {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  // Throws UsageError for a trace that cannot be opened. A trace given here (tests keep theirs in
  // memory) replaces the one the options name, and the debug log then stays off standard error.
  GameApp(const RunOptions& options, std::ostream& out, std::unique_ptr<engine::Trace> trace = nullptr);
  ~GameApp();

  engine::Engine& engine() { return *engine_; }
  GameAssets& records() { return records_; }
  engine::Trace& trace() { return *trace_; }

  // Runs until the game quits; returns the process exit status.
  int Run();
  // One headless frame (the first frame of a run lasts no time).
  void Step();

  static constexpr int kExitOk = 0;
  static constexpr int kExitFailure = 1;
  static constexpr int kExitUsage = 2;

 private:
  bool Driven() const;

  RunOptions options_;
  std::ostream& out_;
  std::unique_ptr<engine::Trace> trace_;
  Content content_;
  GameAssets records_;
  std::unique_ptr<engine::Engine> engine_;
  // The 3D world of the run; both outlive every object, since components unregister from them.
  std::unique_ptr<engine::PhysicsWorld> physics_;
  std::unique_ptr<engine::NavigationWorld> navigation_;
  std::optional<ScriptRunner> script_;
  std::optional<Autoplay> autoplay_;
  bool firstFrame_ = true;
};
