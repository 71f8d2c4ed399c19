#pragma once
// Plays the gameplay scene as a player would, for scenario scripts and the autoplay: taps the use
// button, turns the view to an object, and walks the player along the navmesh to an object.
// Every refusal comes back as a sentence naming what was wrong.

#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"

namespace pilot {

// Empty when done; otherwise why not. Tap presses the on-screen use button, as a touch does.
std::string Tap(engine::Engine& e);
// Empty when the player is in the player's hands; otherwise why not (a cut-scene, a panel).
std::string InControl(engine::Engine& e);
std::string Look(engine::Engine& e, const std::string& path);

class Walk {
 public:
  // A walk ends within 30 s of game time, and within as many frames at 60 a second: a stopped
  // clock (a result panel's) brings no game time at all.
  static constexpr double kTimeLimitSeconds = 30;
  static constexpr long long kFrameLimit = 30LL * 60;
  static constexpr float kArrivalDistance = 0.8f;  // horizontally, from the object
  // Farther than a frame's walk: the player was moved, as a location change does.
  static constexpr float kMovedDistance = 5.0f;

  // Moved: a location change took the player elsewhere, which ends the walk.
  enum class Progress { Walking, Arrived, PlayerGone, Moved, Failed };

  // Plans the way to the object; an error when there is none.
  std::string Begin(engine::Engine& e, const std::string& path);
  // Steers the player for the coming frame.
  Progress Step(engine::Engine& e);
  const std::string& error() const { return error_; }

 private:
  std::string Plan(engine::Engine& e);
  Progress Fail(engine::Engine& e, std::string why);

  std::string path_;
  glm::vec3 target_{0.0f};
  std::vector<glm::vec3> corners_;
  std::size_t next_ = 0;
  double startedAt_ = 0;
  long long frames_ = 0;
  double lastProgressAt_ = 0;
  glm::vec3 lastPosition_{0.0f};
  glm::vec3 previousFrame_{0.0f};
  int replans_ = 0;
  std::string error_;
};

}  // namespace pilot
