#pragma once
// Helpers the scene builders lay out their screens with, in 1920×1080 canvas units.

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ui {

struct Rect {
  glm::vec2 position{0, 0};
  glm::vec2 size{100, 100};
  glm::vec2 anchor{0.5f, 0.5f};
};

inline constexpr Rect kFill{{0, 0}, {0, 0}, {0.5f, 0.5f}};

engine::GameObject& Canvas(engine::Engine& e, const std::string& name = "Canvas", int sortingOrder = 0);
// An empty element; `kFill` stretches it over its parent.
engine::GameObject& Element(engine::GameObject& parent, const std::string& name, const Rect& rect);
engine::Image& AddImage(engine::GameObject& parent, const std::string& name, const Rect& rect,
                        const engine::Sprite* sprite, const engine::Color& color = engine::colors::white);
engine::Text& AddText(engine::GameObject& parent, const std::string& name, const Rect& rect, const std::string& text,
                      int fontSize = 48, const engine::Color& color = engine::colors::white);
// A button with a picture and, when `label` is not empty, a "Label" text child.
engine::Button& AddButton(engine::GameObject& parent, const std::string& name, const Rect& rect,
                          const engine::Sprite* sprite, const std::string& label = {});

}  // namespace ui
