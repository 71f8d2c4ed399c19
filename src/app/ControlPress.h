#pragma once
// What a player presses, by the names scripts write: a key of the keyboard mapping ("e", "f5",
// "escape"), a chord of modifiers and a key ("alt+enter", "ctrl+shift+q"), a mouse button
// ("mouse1" left, "mouse2" right, "mouse3" middle) or a gamepad button ("pad_a", "pad_b",
// "pad_x", "pad_y", "pad_start", "pad_back", "pad_up", "pad_down", "pad_left", "pad_right").
// Each press goes through the controls as the window hands a real one over, so a script can do
// what a player at the desk can, and nothing more.

#include <string>
#include <string_view>

namespace engine {
class Controls;
class Engine;
}  // namespace engine

namespace control_press {

bool IsControlName(std::string_view name);
// Presses and lets go; the mouse at the middle of the window. The name must be a control name.
void Press(engine::Controls& controls, std::string_view name);

// A left click on the UI button at `path`, through the pointer, as a player with a free cursor
// makes it. Empty when the button took it; otherwise why not (hidden, covered, cursor captured).
std::string Click(engine::Controls& controls, engine::Engine& engine, const std::string& path);

}  // namespace control_press
