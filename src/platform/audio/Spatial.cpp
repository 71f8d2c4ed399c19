#include "platform/audio/Spatial.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace engine {

namespace {
// Nothing sits wholly in one ear: a source straight to the side still reaches the other a little.
constexpr float kWidestPan = 0.8f;
constexpr float kPi = 3.14159265358979f;
}  // namespace

float DistanceGain(float d, const Rolloff& rolloff) {
  const float nearDistance = std::max(rolloff.nearDistance, 0.01f);
  const float farDistance = std::max(rolloff.farDistance, nearDistance);
  const float fadeFrom = farDistance - kFadeShare * (farDistance - nearDistance);
  const float fade = d <= fadeFrom ? 1.0f : std::clamp((farDistance - d) / (farDistance - fadeFrom), 0.0f, 1.0f);
  const float factor = std::max(rolloff.rolloffFactor, 0.0f);
  const float fall = d <= nearDistance ? 1.0f : nearDistance / (nearDistance + factor * (d - nearDistance));
  return fall * fade;
}

float PanOf(const glm::vec3& at) {
  // Across the listener only: height says nothing about left and right.
  const float flat = std::hypot(at.x, at.z);
  return flat > 1e-4f ? kWidestPan * std::clamp(at.x / flat, -1.0f, 1.0f) : 0.0f;
}

Placement Place(const Listener& listener, const glm::vec3& source, const Rolloff& rolloff) {
  const glm::vec3 offset = source - listener.position;
  Placement placement;
  placement.gain = DistanceGain(glm::length(offset), rolloff);
  // The ear's axes held level, so looking down does not swing a sound overhead to one side.
  glm::vec3 right{listener.right.x, 0, listener.right.z};
  right = glm::length(right) > 1e-4f ? glm::normalize(right) : glm::vec3(1, 0, 0);
  const glm::vec3 ahead{-right.z, 0, right.x};
  placement.at = {glm::dot(offset, right), offset.y, glm::dot(offset, ahead)};
  placement.pan = PanOf(placement.at);
  return placement;
}

Listener ListenerAt(const Engine& engine) {
  const Camera* camera = Camera::Main(engine);
  if (!camera) return {};
  return {camera->transform().position(), camera->transform().right()};
}

glm::vec2 PanGains(float pan) {
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * kPi / 4.0f;
  // A hair over the square root of two, so the centre comes out at exactly 1 despite rounding.
  const float lift = std::sqrt(2.0f) + 1e-6f;
  return {std::min(1.0f, lift * std::cos(angle)), std::min(1.0f, lift * std::sin(angle))};
}

}  // namespace engine
