#pragma once
// The names controls go by. A key is named by its position on the keyboard, as SDL names the
// scancode ("W", "Escape", "Return", "F11"), so W A S D stay under the same fingers on any layout;
// mouse buttons are "Mouse Left", "Mouse Right", "Mouse Middle", "Mouse X1" and "Mouse X2"; gamepad
// buttons go by SDL's game-controller names ("a", "y", "start", "dpup", "leftshoulder").

#include <string>
#include <string_view>

#include "platform/input/Actions.h"

namespace engine {

// The canonical name of a control given in any case, or in the short forms scripts use ("enter",
// "esc"); empty when there is no such control for the slot.
std::string CanonicalControl(std::string_view name, BindingSlot slot);

// What to print for a bound control: the letter the player's own layout shows on that key (the
// key at W's place reads "Z" on an AZERTY keyboard), "A" or "Start" for a gamepad button.
std::string ControlLabel(std::string_view canonical, BindingSlot slot);

}  // namespace engine
