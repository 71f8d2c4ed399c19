#pragma once
// Lays out the player's settings (SettingsControls) inside a panel's content box: a row of page
// tabs with arrows either side, then each page's rows of label, control and value (the Controls
// page's bindings in two columns of action, key and gamepad button), and a status line under
// them. The main menu's settings panel and the pause panel's settings share it.

#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/Color.h"
#include "scenes/Content.h"

class SettingsControls;

namespace settings_ui {

struct Layout {
  glm::vec2 top{0, 0};  // the first row's centre (canvas units in the box); the tabs sit above it
  float rowHeight = 86;
  float width = 1200;  // of the box's room for the tabs
};

SettingsControls& Build(engine::GameObject& box, const SpriteSet& sprites, const Layout& layout,
                        const engine::Color& textColor);

}  // namespace settings_ui
