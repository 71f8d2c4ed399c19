/*
 * Turns a button's shortcut name into on-screen text by finding the action behind it, then the
 * control bound to that action for the device in use.
 */
#include "platform/input/ControlLabels.h"

#include <optional>

#include "platform/input/KeyNames.h"

namespace engine {

namespace {

// The actions the buttons' shortcuts stand for.
std::optional<Action> ShortcutAction(std::string_view control) {
  if (control == "use") return Action::Use;
  if (control == "escape") return Action::Pause;
  if (control == "hint" || control == "h") return Action::Hint;
  return std::nullopt;
}

}  // namespace

std::string ControlLabel(const Bindings& bindings, std::string_view control, Input::Device device) {
  if (device == Input::Device::Touch) return {};
  const BindingSlot slot = device == Input::Device::Gamepad ? BindingSlot::Gamepad : BindingSlot::Keyboard;
  const std::optional<Action> action = ShortcutAction(control);
  // Shortcuts outside the action table skip the bindings, so rebinding does not change their
  // label; a name that is no known key is shown as written.
  if (!action) {  // a key of the button's own: the pad has none
    if (slot == BindingSlot::Gamepad) return {};
    const std::string key = CanonicalControl(control, BindingSlot::Keyboard);
    return key.empty() ? std::string(control) : ControlLabel(key, slot);
  }
  const std::string& bound = bindings.Get(*action, slot);
  // An action left unbound in this slot gets no label.
  return bound.empty() ? std::string() : ControlLabel(bound, slot);
}

}  // namespace engine
