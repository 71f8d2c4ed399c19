#pragma once
// The player's control bindings in the store: "settings.bind.<action>" holds the key or mouse
// button by its position name ("settings.bind.use" = "F"), "settings.bind.<action>.gamepad" the
// gamepad button ("y"). Absent keys keep the defaults; a stored name that names no control gives
// way to the default with one warning, and goes from the store.

#include <optional>
#include <string>

#include "platform/input/Actions.h"

namespace engine {
class Engine;
}

namespace settings {

std::string BindingKey(engine::Action action, engine::BindingSlot slot);

// Reads every stored binding into the engine's input.
void ApplyBindings(engine::Engine& e);
// Binds a control (any case or short form) to an action, stores it and, when another action had
// that control, stores that action's swapped binding too; returns that action. False when the name
// is no control of that slot.
bool WriteBinding(engine::Engine& e, engine::Action action, engine::BindingSlot slot, const std::string& control,
                  std::optional<engine::Action>* swapped = nullptr);
// Every action back to its default controls; the stored bindings go.
void ResetBindings(engine::Engine& e);

}  // namespace settings
