#pragma once
// The fades and pops the menus share. Each panel's layout is fixed by its scene:
// the background that fades is child 0 of the panel.

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/ui/Color.h"

namespace panels {

// Shows or hides a panel and reports it to the trace.
void Show(engine::GameObject& panel, bool open);

engine::GameObject& Child(engine::GameObject& parent, std::size_t index);
// Fades the image of `object` to `to` over `seconds`, then runs `done`.
void FadeImage(engine::GameObject& object, const engine::Color& to, double seconds, std::function<void()> done = {});
void FadeText(engine::GameObject& object, const engine::Color& to, double seconds);

}  // namespace panels
