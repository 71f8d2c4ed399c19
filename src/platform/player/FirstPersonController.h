#pragma once
// The first-person player: walks with its character controller under gravity, turns its body
// for yaw and its first child (the view) for pitch. Input comes from the keyboard and mouse in a
// window, and from the scenario script's `look` and `walk` headless.

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace engine {

class CharacterController;

class FirstPersonController : public Behaviour {
 public:
  float walkSpeed = 2.6f;  // units a second
  // Held run (Shift, the pad's LB): a little faster than he chases, so a player who turns and runs at once gets away.
  float runSpeed = 3.6f;
  float lookDegreesPerPixel = 0.12f;
  bool invertY = false;  // the mouse (or stick) moved up looks down
  float maxPitchDegrees = 80.0f;

  // Movement for the next frames, -1..1 on each axis (x: right, y: forward); the script's walk and
  // the window's keys both set it.
  void SetMoveInput(const glm::vec2& axes) { move_ = axes; }
  // Running for the next frames besides a held run control (the script's walk may run).
  void SetRunInput(bool run) { run_ = run; }
  // Yaw turns the body about y (0 faces +z, positive turns towards +x); pitch tilts the view,
  // positive looking up, within ±maxPitchDegrees.
  void AddLook(float yawDegrees, float pitchDegrees);
  // Turns at once so the view faces `worldPoint` (as far as the pitch limit allows).
  void LookAt(const glm::vec3& worldPoint);
  float yawDegrees() const { return yaw_; }
  float pitchDegrees() const { return pitch_; }
  // The first child, which carries the camera; null when the object has no children.
  Transform* view() const;

  const BehaviourClass& Class() const override;
  void OnEnable() override;
  void Update() override;

 private:
  void ApplyLook();
  glm::vec2 MoveAxes() const;
  void Walk(double deltaTime);

  glm::vec2 move_{0.0f};
  bool run_ = false;
  float yaw_ = 0;
  float pitch_ = 0;
  float fallSpeed_ = 0;
};

}  // namespace engine
