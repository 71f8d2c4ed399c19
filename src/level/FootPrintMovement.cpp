/*
 * Steps a footprint object through a repeating cycle timed by its own clock until it is close
 * enough to its target. It stays idle until chk is set, so the spawner sets Target and chk
 * together.
 */
#include "level/FootPrintMovement.h"

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"

const engine::BehaviourClass& FootPrintMovement::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(FootPrintMovement);
  return cls;
}

void FootPrintMovement::Start() { agent = gameObject().GetComponent<engine::NavMeshAgent>(); }

void FootPrintMovement::Update() {
  if (!chk) return;
  engine::GameObject* target = Target.Get();
  if (!target) {
    engine().Destroy(gameObject());
    return;
  }

  time += static_cast<float>(engine().time().deltaTime);
  const glm::vec3 own = transform().position();
  if (time > 1 && time < 2) {
    // Walking: the feet are hidden while the walker moves on.
    if (agent) {
      agent->SetDestination(target->transform().position());
      agent->speed = kWalkSpeed;
    }
    ShowFeet(false);
  } else if (time < 1) {
    if (agent) {
      agent->speed = 0;
      // Its own position as the destination stops the walker at once instead of letting it finish
      // the path.
      agent->SetDestination(own);
    }
    ShowFeet(true);
  } else if (time > 2) {
    // The clock restarts at 0 and drops the overshoot, so 2.03 does not carry 0.03 into the next
    // cycle.
    time = 0;
  }

  const glm::vec3 goal = target->transform().position();
  // Height is left out: from (0, 0, 0) to (1, 3, 1) counts as about 1.41 and is an arrival, though
  // the straight line is about 3.3.
  if (glm::distance(glm::vec2(goal.x, goal.z), glm::vec2(own.x, own.z)) < kArrivalDistance)
    engine().Destroy(gameObject());
}

void FootPrintMovement::ShowFeet(bool shown) const {
  for (engine::GameObject* foot : {Child0, Child1}) {
    if (!foot) continue;
    if (auto* renderer = foot->GetComponent<engine::MeshRenderer>()) renderer->enabled = shown;
  }
}
