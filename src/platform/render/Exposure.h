#pragma once
// The eye's adaptation: the exposure follows the mean brightness of what the view last showed, so
// a shop under strip lights and a street under one lamp both sit in the readable band, neither
// glaring nor black; within limits, so darkness still reads as darkness.

#include <glm/vec3.hpp>

namespace engine {

class ExposureAdaptation {
 public:
  static constexpr float kTargetLuminance = 0.15f;  // the mean of a gameplay view, sRGB 0..1

  explicit ExposureAdaptation(float base) : base_(base), exposure_(base) {}

  // `measured`: the mean luminance of the last frame drawn at the current exposure, or below 0
  // when not measured this frame. Eases over about a second; a jump of the camera (a new area)
  // starts again from the base.
  float Update(float measured, float seconds, glm::vec3 camera);
  float exposure() const { return exposure_; }

 private:
  float base_;
  float exposure_;
  float wanted_;
  bool started_ = false;
  glm::vec3 camera_{0.0f};
};

}  // namespace engine
