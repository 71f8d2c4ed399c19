#pragma once
// Captions for the sounds that matter (his steps near, his breath, a door, the stings): with the
// captions setting on, a line at the bottom of the screen says what is heard and from where, for
// a few seconds, and the trace gets a `caption` line. The same caption is not repeated while it
// still shows.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

namespace captions {

inline constexpr double kShownSeconds = 3.0;

// Shows `what`, followed by `direction` when there is one.
void Show(engine::Engine& engine, const std::string& what, const std::string& direction);
// Where `position` is for the listener: "ahead", "behind", "to the left", "to the right".
std::string Direction(const engine::Engine& engine, const glm::vec3& position);

}  // namespace captions

// The line on screen; made on the first caption and kept across scenes.
class CaptionLine : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "Captions";

  void Say(const std::string& text);
  const std::string& shown() const { return shown_; }

  const engine::BehaviourClass& Class() const override;
  void Update() override;

 private:
  std::string shown_;
  double hideAt_ = 0;
};
