#pragma once
// An agent that walks its object to a destination along the navigation mesh at a set speed.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class NavigationWorld;

class NavMeshAgent : public Component {
 public:
  ~NavMeshAgent() override;

  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeedDegrees = 360.0f;  // how fast it turns to face where it walks
  float radius = 0.4f;
  float height = 1.8f;
  float stoppingDistance = 0.0f;
  bool isStopped = false;

  // False when the destination is off the mesh (the agent then keeps its old one). Setting nearly the
  // same destination again (within a few centimetres) costs nothing, so it may be called every frame.
  bool SetDestination(const glm::vec3& target);
  // The point on the mesh the agent walks to.
  const glm::vec3& destination() const { return destination_; }
  // Distance left to the destination along the path, 0 when there.
  float remainingDistance() const;
  // True while walking to a destination; false once arrived, after a failed request or a warp.
  bool hasPath() const { return hasPath_; }
  // World velocity of the last navigation step.
  const glm::vec3& velocity() const { return velocity_; }
  // Moves the agent (and its object) at once, without walking; the agent then stands still.
  void Warp(const glm::vec3& position);

  void OnActiveChanged(bool active) override;
  void OnRemoved() override;

 private:
  friend class NavigationWorld;
  NavigationWorld* world_ = nullptr;  // while registered
  int crowdIndex_ = -1;
  glm::vec3 destination_{0.0f};
  glm::vec3 requestedTarget_{0.0f};  // as passed in, to spot repeats
  bool hasTarget_ = false;
  bool hasPath_ = false;
  float remaining_ = 0;
  glm::vec3 velocity_{0.0f};
};

}  // namespace engine
