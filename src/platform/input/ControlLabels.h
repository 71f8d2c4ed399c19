#pragma once
// What a control is called on screen for the device in the player's hands, following the
// bindings: the use control is "E" on the keyboard and "A" on a gamepad until rebound, the back
// control "Esc" and "Start". Buttons show it on their face and the use prompt leads with it, so no
// press has to be guessed.

#include <string>
#include <string_view>

#include "platform/input/Bindings.h"
#include "platform/input/Input.h"

namespace engine {

// `control` as buttons name their shortcuts ("use", "escape", "hint", or a key of its own); empty
// when the device has no such control (a touch screen presses the button itself).
std::string ControlLabel(const Bindings& bindings, std::string_view control, Input::Device device);

}  // namespace engine
