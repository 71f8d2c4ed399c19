#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace engine {

Camera* Camera::Main(const Engine& engine) {
  Camera* main = nullptr;
  // Later entries became active later, so `>=` lets the latest win a tie.
  for (Camera* camera : engine.activeCameras) {
    if (!camera->enabled || camera->gameObject().IsDestroyed()) continue;
    if (!main || camera->depth >= main->depth) main = camera;
  }
  return main;
}

void Camera::OnActiveChanged(bool active) {
  auto& cameras = engine().activeCameras;
  std::erase(cameras, this);
  active_ = active;
  if (active) cameras.push_back(this);
}

void Camera::OnRemoved() {
  std::erase(engine().activeCameras, this);
  active_ = false;
}

}  // namespace engine
