#pragma once
// Which control does which action: per action a key or mouse button, and a gamepad button, by the
// names of KeyNames.h. One control does one action per slot: binding a control another action
// had hands that action the first one's old control, so nothing is ever left doing two things.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/Actions.h"

namespace engine {

class Bindings {
 public:
  Bindings() { ResetToDefaults(); }

  static std::string_view Default(Action action, BindingSlot slot);

  // Empty when the action has no control in that slot.
  const std::string& Get(Action action, BindingSlot slot) const { return slots_[Index(action, slot)]; }
  // Binds a canonical control name; returns the action that had it and now takes `action`'s old
  // control, if any.
  std::optional<Action> Bind(Action action, BindingSlot slot, const std::string& control);
  void ResetToDefaults();

  // The action a control does, if any.
  std::optional<Action> ActionOf(std::string_view control, BindingSlot slot) const;

 private:
  static std::size_t Index(Action action, BindingSlot slot) {
    return static_cast<std::size_t>(action) * 2 + (slot == BindingSlot::Gamepad ? 1 : 0);
  }
  std::array<std::string, kActions.size() * 2> slots_;
};

}  // namespace engine
