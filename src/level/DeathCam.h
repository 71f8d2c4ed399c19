#pragma once
// The caught sequence: the player's body is shown from outside, a camera drifts, time slows for a
// while and the level-failed panel opens at the end. Starts when its object is first activated.

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/render/Camera.h"

class DeathCam : public engine::Behaviour {
 public:
  engine::Camera* Cam = nullptr;

  static constexpr float kBodyDrop = 0.9846f;
  static inline const glm::vec3 kCamTarget{4.162667f, 3.239807f, 0.7857018f};  // in the camera's parent space
  static constexpr double kCamMoveSeconds = 10;
  static constexpr double kFirstWait = 1.5;
  static constexpr double kSlowMotionScale = 0.5;
  static constexpr double kSlowWait = 4;
  static constexpr double kNormalWait = 4;
  // What the camera aims between, above the body's feet and his, and how far it keeps off a wall.
  static constexpr float kBodyChest = 0.6f;
  static constexpr float kEnemyChest = 1.3f;
  static constexpr float kWallMargin = 0.3f;

  engine::Routine Caught();

  const engine::BehaviourClass& Class() const override;
  void Start() override;
  void Update() override;
};
