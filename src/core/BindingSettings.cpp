/*
 * Keeps the engine's live control bindings and the store in step. ApplyBindings loads stored
 * choices over the defaults, WriteBinding changes the live binding first and then saves what
 * resulted, and ResetBindings clears both sides. The store holds only departures from the
 * defaults, so a missing key means the default.
 */
#include "core/BindingSettings.h"

#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/input/KeyNames.h"

namespace settings {

namespace {

void Store(engine::Engine& e, engine::Action action, engine::BindingSlot slot) {
  const std::string& control = e.input.bindings.Get(action, slot);
  const std::string key = BindingKey(action, slot);
  // A choice equal to the default is removed rather than written, so going back to the default
  // leaves no key behind.
  if (control == engine::Bindings::Default(action, slot)) {
    e.services().store.DeleteKey(key);
  } else {
    e.services().store.SetString(key, control);
  }
}

}  // namespace

std::string BindingKey(engine::Action action, engine::BindingSlot slot) {
  std::string key = "settings.bind." + std::string(engine::ActionName(action));
  if (slot == engine::BindingSlot::Gamepad) key += ".gamepad";
  return key;
}

void ApplyBindings(engine::Engine& e) {
  engine::Bindings& bindings = e.input.bindings;
  // Slots without a stored key are skipped below, so they must already hold their defaults.
  bindings.ResetToDefaults();
  for (engine::Action action : engine::kActions)
    for (engine::BindingSlot slot : {engine::BindingSlot::Keyboard, engine::BindingSlot::Gamepad}) {
      const std::string key = BindingKey(action, slot);
      if (!e.services().store.HasKey(key)) continue;
      const std::string stored = e.services().store.GetString(key);
      // An empty binding is a choice too: the action has no control in that slot.
      const std::string control = engine::CanonicalControl(stored, slot);
      if (control.empty() && !stored.empty()) {
        e.log.Warning(key + ": '" + stored + "' names no control; using " +
                      std::string(engine::Bindings::Default(action, slot)));
        // With the bad name gone, the next load does not warn about it again.
        e.services().store.DeleteKey(key);
        continue;
      }
      bindings.Bind(action, slot, control);
    }
}

bool WriteBinding(engine::Engine& e, engine::Action action, engine::BindingSlot slot, const std::string& control,
                  std::optional<engine::Action>* swapped) {
  const std::string canonical = engine::CanonicalControl(control, slot);
  // An empty name is accepted and clears the slot; an unknown one is refused before anything has
  // changed.
  if (canonical.empty() && !control.empty()) return false;
  const std::optional<engine::Action> other = e.input.bindings.Bind(action, slot, canonical);
  Store(e, action, slot);
  // Bind has altered the other action as well; without this its old control would come back at the
  // next load.
  if (other) Store(e, *other, slot);
  if (swapped) *swapped = other;
  return true;
}

void ResetBindings(engine::Engine& e) {
  e.input.bindings.ResetToDefaults();
  for (engine::Action action : engine::kActions)
    for (engine::BindingSlot slot : {engine::BindingSlot::Keyboard, engine::BindingSlot::Gamepad})
      e.services().store.DeleteKey(BindingKey(action, slot));
}

}  // namespace settings
