/*
 * Keeps a collider registered with the physics world exactly while its object is active and it is
 * enabled; body_ is non-null while registered.
 */
#include "platform/physics/Colliders.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
void Leave(Collider& collider) {
  if (PhysicsWorld* world = collider.engine().physics()) world->Unregister(collider);
}
}  // namespace

Collider::~Collider() {
  // A collider that is not registered has nothing to leave, so the engine is not asked for.
  if (body_) Leave(*this);
}

void Collider::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  OnActiveChanged(gameObject().activeInHierarchy());
}

void Collider::OnActiveChanged(bool active) {
  PhysicsWorld* world = engine().physics();
  if (!world) return;
  if (active && enabled_) {
    world->Register(*this);
  } else {
    world->Unregister(*this);
  }
}

void Collider::OnRemoved() { Leave(*this); }

}  // namespace engine
