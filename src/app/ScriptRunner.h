#pragma once
// Plays a scenario script against the running game, one command at a time between frames.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "scenes/GamePlayPilot.h"

namespace engine {
class Controls;
class Engine;
}  // namespace engine

class ScriptRunner {
 public:
  ScriptRunner(std::vector<ScriptCommand> commands, std::ostream& out) : commands_(std::move(commands)), out_(out) {}

  // Runs the commands due before the next frame; stops at a wait.
  void BeforeFrame(engine::Engine& engine);
  bool finished() const { return next_ >= commands_.size() && framesLeft_ == 0 && !walk_ && !until_; }
  // A `wait until` that has not come true in this much game time, or in as many frames at 60 a
  // second (a stopped clock brings no game time), ends the script with an error.
  static constexpr double kLongestUntilSeconds = 90;
  static constexpr long long kLongestUntilFrames = 90LL * 60;
  // A command that could not be carried out, naming its line.
  const std::optional<std::string>& error() const { return error_; }

  // Screenshots asked for before this frame, taken once it is drawn. `save` returns why a
  // picture could not be saved, or empty; a failure ends the run as a bad command does.
  void SaveScreenshots(engine::Engine& engine, const std::function<std::string(const std::string& file)>& save);
  // Where `press` and `tap` go: the window's controls, as a player's keys, mouse and gamepad
  // would (focus, shortcuts, the captured cursor). Without them those commands refuse.
  void SetControls(engine::Controls& controls) { controls_ = &controls; }
  // The control `tap` presses: E, a left click with the cursor captured, or the gamepad's A.
  enum class UseBy { Key, Mouse, Gamepad };
  void SetUseBy(UseBy by) { useBy_ = by; }

 private:
  void Execute(const ScriptCommand& command, engine::Engine& engine);
  // True while a walk still needs frames.
  bool ContinueWalk(engine::Engine& engine);
  // True while a `wait until` still waits.
  bool ContinueUntil(engine::Engine& engine);
  void Fail(const ScriptCommand& command, engine::Engine& engine, const std::string& why);

  std::vector<ScriptCommand> commands_;
  std::ostream& out_;
  std::size_t next_ = 0;
  long long framesLeft_ = 0;
  std::optional<pilot::Walk> walk_;
  int walkLine_ = 0;
  std::optional<ScriptCommand> until_;
  double untilSince_ = 0;
  long long untilFrames_ = 0;
  std::optional<std::string> error_;
  std::vector<ScriptCommand> screenshots_;
  engine::Controls* controls_ = nullptr;
  UseBy useBy_ = UseBy::Key;
};

// One line per loaded object: path, activity, tag, layer, and its text or button state.
void PrintTree(const engine::Engine& engine, std::ostream& out);
