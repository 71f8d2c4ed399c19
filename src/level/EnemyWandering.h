#pragma once
// The level's enemy: patrols the level's way-points, chases a player within 4 units and catches
// one within 2; in level 9 it only pursues.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
class Animator;
}

class EnemyWandering : public engine::Behaviour {
 public:
  enum class EnemyStates { Patrolling = 0, Chasing = 1, Caught = 2 };

  engine::NavMeshAgent* agent = nullptr;
  engine::Rigidbody* enemy = nullptr;
  float decisionDelay = 1.0f;
  engine::Transform* objectToChase = nullptr;
  std::vector<engine::Transform*> waypoints;
  int currentWaypoint = 0;
  bool chk = true;
  bool chk1 = false;
  EnemyStates currentState = EnemyStates::Patrolling;

  static constexpr float kChaseRadius = 4.0f;
  static constexpr float kCatchRadius = 2.0f;
  static constexpr float kWaypointReached = 0.6f;
  static constexpr float kPatrolSpeed = 1.5f;
  static constexpr float kChaseSpeed = 3.0f;
  static constexpr float kPursuitSpeed = 2.0f;
  static constexpr double kFirstDecisionDelay = 0.5;

  void SetDestination();
  // Shot: he stops where he stands, chases no more and takes no more steps.
  void StandStill();

  const engine::BehaviourClass& Class() const override;
  void Start() override;
  void Update() override;

 private:
  // The trace's `enemy` line whenever the state changes, with his distance to the player.
  void ReportState(float distance);
  void StepState(const glm::vec3& position, float d);
  // A player taken out of play (a cut-scene, the closet) or in a decided level is neither chased
  // nor caught.
  bool PlayerInPlay() const;
  void Patrol(const glm::vec3& position);
  void CaughtActions();
  engine::Transform* CurrentWaypoint() const;
  void MoveTo(const glm::vec3& target) const;
  void SetSpeed(float speed) const;
  void Trigger(const char* name) const;

  int reportedState_ = -1;  // none yet
};
