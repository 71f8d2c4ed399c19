#pragma once
// Layout of a UI element inside its parent, in canvas units (a 1920×1080 reference canvas).

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace engine {

class RectTransform : public Component {
 public:
  glm::vec2 anchor{0.5f, 0.5f};  // point of the parent rectangle, 0..1 from bottom left
  glm::vec2 position{0, 0};      // offset of this element's centre from the anchor point
  glm::vec2 size{100, 100};
  bool stretch = false;  // fill the parent rectangle (position and size then ignored)
};

}  // namespace engine
