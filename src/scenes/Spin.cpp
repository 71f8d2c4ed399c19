#include "scenes/Spin.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"

const engine::BehaviourClass& Spin::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(Spin);
  return cls;
}

void Spin::Update() {
  const float step = glm::radians(degreesPerSecond) * static_cast<float>(engine().time().deltaTime);
  transform().localRotation = glm::angleAxis(step, glm::vec3(0, 1, 0)) * transform().localRotation;
}

const engine::BehaviourClass& BurstOnce::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(BurstOnce);
  return cls;
}

void BurstOnce::Update() {
  age_ += engine().time().deltaTime;
  // The sparkles already out live their second and go; no new ones come after the burst.
  if (age_ >= emitSeconds)
    if (auto* effect = gameObject().GetComponent<engine::ParticleEffect>()) effect->rate = 0;
}
