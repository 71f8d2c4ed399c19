/*
 * Forwards an agent's requests to the navigation world it is registered with; activation registers
 * it, while deactivation, removal and destruction each unregister it if world_ is still set.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/core/Engine.h"
#include "platform/navigation/NavigationWorld.h"

namespace engine {

NavMeshAgent::~NavMeshAgent() {
  if (world_) world_->Unregister(*this);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) { return world_ && world_->SetDestination(*this, target); }

float NavMeshAgent::remainingDistance() const { return hasPath_ ? remaining_ : 0.0f; }

void NavMeshAgent::Warp(const glm::vec3& position) {
  if (world_) {
    world_->Warp(*this, position);
    return;
  }
  // With no world to do it, the object is moved directly and the walking state cleared, so
  // remainingDistance gives 0.
  transform().SetPosition(position);
  hasTarget_ = false;
  hasPath_ = false;
  remaining_ = 0;
}

void NavMeshAgent::OnActiveChanged(bool active) {
  if (!active) {
    if (world_) world_->Unregister(*this);
    return;
  }
  if (auto* world = engine().navigation()) world->Register(*this);
}

void NavMeshAgent::OnRemoved() {
  if (world_) world_->Unregister(*this);
}

}  // namespace engine
