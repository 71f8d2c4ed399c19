#include "platform/render/Exposure.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

namespace {
constexpr float kJumpMetres = 5.0f;
constexpr float kAdaptPerSecond = 3.0f;
constexpr float kLeast = 0.5f, kMost = 1.5f;  // of the base exposure
}  // namespace

float ExposureAdaptation::Update(float measured, float seconds, glm::vec3 camera) {
  if (!started_ || glm::distance(camera, camera_) > kJumpMetres) {
    exposure_ = wanted_ = base_;
    started_ = true;
  }
  camera_ = camera;
  if (measured >= 0) {
    // The tone map's shoulder flattens bright views: a power below 1 keeps the loop from overshooting.
    const float ratio = std::pow(kTargetLuminance / std::max(measured, 0.01f), 0.8f);
    wanted_ = std::clamp(exposure_ * ratio, base_ * kLeast, base_ * kMost);
  }
  exposure_ += (wanted_ - exposure_) * std::min(1.0f, kAdaptPerSecond * std::max(seconds, 0.0f));
  return exposure_;
}

}  // namespace engine
