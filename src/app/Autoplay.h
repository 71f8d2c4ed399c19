#pragma once
// Plays levels by their walkthroughs as a player would: from the main menu through the level
// selection into each level, skipping the opening cut-scene, then the walkthrough's commands
// through a ScriptRunner, and back to the level selection from the result panel. One line per level.

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "scenes/Walkthrough.h"

namespace engine {
class Controls;
class Engine;
}  // namespace engine

// The walkthrough as scenario-script commands (a star is a walk into it and a few frames).
std::vector<ScriptCommand> WalkthroughScript(const Walkthrough& walkthrough);

class Autoplay {
 public:
  Autoplay(std::vector<int> levels, std::ostream& out) : levels_(std::move(levels)), out_(out) {}

  // Every press of the run goes through these, as a player's at the window would.
  void SetControls(engine::Controls& controls) { controls_ = &controls; }
  // Drives the game for the coming frame; quits the game when every level has been played.
  void BeforeFrame(engine::Engine& engine);
  bool finished() const { return phase_ == Phase::Done; }
  bool allCompleted() const { return completed_ == levels_.size() && !stopped_; }

  static constexpr double kResultGraceSeconds = 60;  // beyond the level's time, waiting for a result

 private:
  enum class Phase { MainMenu, LevelSelection, Loading, Opening, Playing, Caught, Done };

  // Presses the button when a player could; false while it is hidden or out of reach.
  bool Press(engine::Engine& engine, const std::string& path);
  void Select(engine::Engine& engine);
  void Play(engine::Engine& engine);
  void Finish(engine::Engine& engine, const std::string& result, bool completed);
  void Stop(engine::Engine& engine, const std::string& line);
  int level() const { return levels_[index_]; }
  // Follows how near the enemy came to the player in play, for the level's line.
  void WatchEnemy();
  std::string ClosestPart() const;

  std::vector<int> levels_;
  std::ostream& out_;
  Phase phase_ = Phase::MainMenu;
  std::size_t index_ = 0;
  std::size_t completed_ = 0;
  bool stopped_ = false;
  bool clickedLevel_ = false;
  double levelStartedAt_ = 0;
  std::optional<float> closestEnemy_;
  std::string failure_;
  std::optional<ScriptRunner> runner_;
  engine::Controls* controls_ = nullptr;
};
