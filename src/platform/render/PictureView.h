#pragma once
// A view of the world from a camera of the caller's own, drawn offscreen into a picture (a hint's
// look at its target) while the main camera goes on showing the frame.

#include <glm/glm.hpp>

namespace engine {

struct PictureView {
  glm::vec3 eye{0.0f};
  glm::vec3 target{0, 0, 1};
  float fieldOfViewDegrees = 55;
  float nearClip = 0.05f;
  float farClip = 80;
  int width = 640;
  int height = 360;
  // Times the view's usual exposure: a picture looked at in a panel can be lit brighter than the
  // night around the player.
  float exposure = 1;
};

}  // namespace engine
