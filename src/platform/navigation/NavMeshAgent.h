#pragma once
// An agent that walks its object to a destination along the navigation mesh at a set speed.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeedDegrees = 360.0f;  // how fast it turns to face where it walks
  float radius = 0.4f;
  float height = 1.8f;
  float stoppingDistance = 0.0f;
  bool isStopped = false;

  // False when the destination is off the mesh (the agent then keeps its old one).
  bool SetDestination(const glm::vec3& target);
  const glm::vec3& destination() const { return destination_; }
  // Straight-line distance left to the destination along the path, 0 when there.
  float remainingDistance() const;
  bool hasPath() const { return hasPath_; }
  // Moves the agent (and its object) at once, without walking.
  void Warp(const glm::vec3& position);

  void OnActiveChanged(bool active) override;
  void OnRemoved() override;

 private:
  friend class NavigationWorld;
  int crowdIndex_ = -1;
  glm::vec3 destination_{0.0f};
  bool hasPath_ = false;
  float remaining_ = 0;
};

}  // namespace engine
