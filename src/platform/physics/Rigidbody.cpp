/*
 * Reads and drives the Bullet body behind the component; with no body yet, a set velocity is only
 * remembered and a force is dropped.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
btRigidBody* Backend(void* body) { return body ? static_cast<physics::Entry*>(body)->rigid() : nullptr; }
}  // namespace

glm::vec3 Rigidbody::velocity() const {
  // Once a body exists Bullet's value is the answer, since stepping changes it without passing
  // through SetVelocity.
  if (const btRigidBody* body = Backend(body_)) return physics::ToGlm(body->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
  velocity_ = v;
  if (btRigidBody* body = Backend(body_)) {
    body->setLinearVelocity(physics::ToBt(v));
    // Bullet skips sleeping bodies when stepping, so a resting one must be woken to move.
    body->activate(true);
  }
}

void Rigidbody::AddForce(const glm::vec3& force) {
  if (btRigidBody* body = Backend(body_)) {
    body->applyCentralForce(physics::ToBt(force));
    body->activate(true);
  }
}

void Rigidbody::OnActiveChanged(bool active) {
  if (!active) return;  // its colliders leave with their objects
  if (PhysicsWorld* world = engine().physics()) world->Register(*this);
}

}  // namespace engine
