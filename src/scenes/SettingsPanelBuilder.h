#pragma once
// Lays out the player's settings (SettingsControls) as rows of label, control and value inside a
// panel's content box: the main menu's settings panel and the pause panel's settings share it.

#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/Color.h"
#include "scenes/Content.h"

class SettingsControls;

namespace settings_ui {

// Rows start with their centre at `top` (canvas units in the box) and go down by `rowHeight`.
SettingsControls& Build(engine::GameObject& box, const SpriteSet& sprites, glm::vec2 top, float rowHeight,
                        const engine::Color& textColor);

}  // namespace settings_ui
