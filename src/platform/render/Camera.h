#pragma once
// A camera. The main camera is the active camera with the highest depth.

#include "platform/core/Component.h"

namespace engine {

class Engine;

class Camera : public Component {
 public:
  float depth = 0;
  float fieldOfViewDegrees = 60;
  float nearClip = 0.05f;
  float farClip = 200;
  bool enabled = true;

  // Null when no camera is active.
  static Camera* Main(const Engine& engine);

  void OnActiveChanged(bool active) override;
  void OnRemoved() override;
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

}  // namespace engine
