#pragma once
// The player's body: an upright capsule moved by sweeps, stopped by walls, carried up steps.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class CharacterController : public Component {
 public:
  ~CharacterController() override;
  float radius = 0.35f;
  float height = 1.8f;  // the capsule's total height; the object's origin is its centre
  float stepOffset = 0.35f;
  float slopeLimitDegrees = 45.0f;

  // Moves by `motion` (world units), sliding along what it hits. Returns the distance moved.
  float Move(const glm::vec3& motion);
  bool isGrounded() const { return grounded_; }
  glm::vec3 velocity() const { return velocity_; }

  void OnActiveChanged(bool active) override;
  void OnRemoved() override;

 private:
  friend class PhysicsWorld;
  void* ghost_ = nullptr;
  bool grounded_ = false;
  glm::vec3 velocity_{0.0f};
};

}  // namespace engine
