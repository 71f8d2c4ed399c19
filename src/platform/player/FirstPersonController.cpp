#include "platform/player/FirstPersonController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;

float HeadingDegrees(const glm::vec3& direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }
float ElevationDegrees(const glm::vec3& direction) {
  return glm::degrees(std::atan2(direction.y, std::hypot(direction.x, direction.z)));
}
}  // namespace

const BehaviourClass& FirstPersonController::Class() const {
  static const auto cls = DefineBehaviour<FirstPersonController>("FirstPersonController");
  return cls;
}

Transform* FirstPersonController::view() const {
  const Transform& body = transform();
  return body.childCount() > 0 ? &body.GetChild(0) : nullptr;
}

void FirstPersonController::OnEnable() {
  // The game places the player by its world rotation before activating it.
  const glm::vec3 facing = transform().forward();
  if (std::hypot(facing.x, facing.z) > 1e-4f) {
    yaw_ = HeadingDegrees(facing);
  } else {  // facing straight up or down: the right vector still tells the heading
    const glm::vec3 right = transform().right();
    yaw_ = glm::degrees(std::atan2(-right.z, right.x));
  }
  const Transform* eye = view();
  pitch_ =
      eye ? std::clamp(ElevationDegrees(eye->localRotation * glm::vec3(0, 0, 1)), -maxPitchDegrees, maxPitchDegrees)
          : 0.0f;
  fallSpeed_ = 0;
  ApplyLook();
}

void FirstPersonController::AddLook(float yawDegrees, float pitchDegrees) {
  yaw_ = std::remainder(yaw_ + yawDegrees, 360.0f);
  pitch_ = std::clamp(pitch_ + pitchDegrees, -maxPitchDegrees, maxPitchDegrees);
  ApplyLook();
}

void FirstPersonController::LookAt(const glm::vec3& worldPoint) {
  // Turning the body moves a view that sits off its axis, so aim again from where it ends up.
  for (int pass = 0; pass < 4; ++pass) {
    const Transform* eye = view();
    const glm::vec3 direction = worldPoint - (eye ? eye->position() : transform().position());
    if (glm::length(direction) < 1e-5f) return;
    if (std::hypot(direction.x, direction.z) > 1e-5f) yaw_ = HeadingDegrees(direction);
    pitch_ = std::clamp(ElevationDegrees(direction), -maxPitchDegrees, maxPitchDegrees);
    ApplyLook();
  }
}

void FirstPersonController::ApplyLook() {
  transform().SetRotation(glm::angleAxis(glm::radians(yaw_), glm::vec3(0, 1, 0)));
  // About x, a positive angle tips +z down; pitch counts up.
  if (Transform* eye = view()) eye->localRotation = glm::angleAxis(glm::radians(-pitch_), glm::vec3(1, 0, 0));
}

void FirstPersonController::Update() {
  const double deltaTime = engine().time().deltaTime;
  if (deltaTime <= 0) return;  // paused: neither look nor walk behind the menu
  const glm::vec2 mouse = engine().input.mouseMovement();
  const float pitchSign = invertY ? 1.0f : -1.0f;
  if (mouse != glm::vec2(0.0f)) AddLook(mouse.x * lookDegreesPerPixel, pitchSign * mouse.y * lookDegreesPerPixel);
  Walk(deltaTime);
}

glm::vec2 FirstPersonController::MoveAxes() const {
  const Input& input = engine().input;
  glm::vec2 axes = move_ + input.moveAxes();
  if (input.GetAction(Action::Right)) axes.x += 1;
  if (input.GetAction(Action::Left)) axes.x -= 1;
  if (input.GetAction(Action::Forward)) axes.y += 1;
  if (input.GetAction(Action::Back)) axes.y -= 1;
  // Diagonals are no faster than straight lines.
  const float length = glm::length(axes);
  return length > 1 ? axes / length : axes;
}

void FirstPersonController::Walk(double deltaTime) {
  auto* controller = gameObject().GetComponent<CharacterController>();
  if (!controller) return;
  const float dt = static_cast<float>(deltaTime);
  const glm::vec2 axes = MoveAxes();
  const float yaw = glm::radians(yaw_);
  const glm::vec3 forward{std::sin(yaw), 0, std::cos(yaw)};
  const glm::vec3 right{std::cos(yaw), 0, -std::sin(yaw)};
  const bool running = run_ || engine().input.GetAction(Action::Run);
  glm::vec3 motion = (right * axes.x + forward * axes.y) * ((running ? runSpeed : walkSpeed) * dt);
  // Gravity acts on grounded frames too, so the capsule keeps touching the floor it stands on.
  fallSpeed_ += kGravity * dt;
  motion.y = -fallSpeed_ * dt;
  controller->Move(motion);
  if (controller->isGrounded()) fallSpeed_ = 0;
}

}  // namespace engine
