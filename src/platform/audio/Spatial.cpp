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
// The last quarter of the range fades out, so a source leaving it does not stop with a step.
constexpr float kFadeShare = 0.25f;
constexpr float kPi = 3.14159265358979f;
}  // namespace

Placement Place(const Listener& listener, const glm::vec3& source, const Rolloff& rolloff) {
  const glm::vec3 offset = source - listener.position;
  const float d = glm::length(offset);
  const float nearDistance = std::max(rolloff.nearDistance, 0.01f);
  const float farDistance = std::max(rolloff.farDistance, nearDistance);
  Placement placement;
  const float fadeFrom = farDistance - kFadeShare * (farDistance - nearDistance);
  const float fade = d <= fadeFrom ? 1.0f : std::clamp((farDistance - d) / (farDistance - fadeFrom), 0.0f, 1.0f);
  placement.gain = (d <= nearDistance ? 1.0f : nearDistance / d) * fade;
  // Across the listener only: height says nothing about left and right.
  const glm::vec3 across{offset.x, 0, offset.z};
  const float flat = glm::length(across);
  if (flat > 1e-4f) {
    const glm::vec3 right = glm::normalize(glm::vec3(listener.right.x, 0, listener.right.z) + glm::vec3(1e-9f, 0, 0));
    placement.pan = kWidestPan * std::clamp(glm::dot(across / flat, right), -1.0f, 1.0f);
  }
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
