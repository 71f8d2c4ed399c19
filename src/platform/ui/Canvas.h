#pragma once
// Marks the root of a UI tree. Canvases are drawn after the 3D view, lowest sorting order first,
// so overlays (ads, fades) choose their place above the screens beneath them.

#include "platform/core/Component.h"

namespace engine {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
};

}  // namespace engine
