#pragma once
// Marks a UI element (and all under it) to grow with the player's UI scale (Engine::uiScale): its
// size, its offset from its anchor and its text grow together, so a corner widget stays in its
// corner. An element as wide as the play allows keeps its width and grows only in height and text.

#include "platform/core/Component.h"

namespace engine {

class UiScaled : public Component {
 public:
  bool keepWidth = false;
};

}  // namespace engine
