/*
 * Links a character to the physics world, registering it while active and unregistering it when
 * deactivated or removed. Move goes through the world's sweeps when ghost_ is set, and otherwise
 * shifts the object freely.
 */
#include "platform/physics/CharacterController.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

CharacterController::~CharacterController() {
  if (ghost_) OnRemoved();
}

float CharacterController::Move(const glm::vec3& motion) {
  if (PhysicsWorld* world = engine().physics(); world && ghost_) return world->MoveCharacter(*this, motion);
  // Without a physics world nothing blocks the way.
  const glm::vec3 start = transform().position();
  transform().SetPosition(start + motion);
  const double dt = engine().time().deltaTime;
  // Velocity is motion over frame time, so 0.1 units in 0.02 seconds gives 5; a frame without time
  // gives zero.
  velocity_ = dt > 0 ? motion / static_cast<float>(dt) : glm::vec3(0.0f);
  grounded_ = false;
  return glm::length(motion);
}

void CharacterController::OnActiveChanged(bool active) {
  PhysicsWorld* world = engine().physics();
  if (!world) return;
  if (active) {
    world->Register(*this);
  } else {
    world->Unregister(*this);
  }
}

void CharacterController::OnRemoved() {
  if (PhysicsWorld* world = engine().physics()) world->Unregister(*this);
}

}  // namespace engine
