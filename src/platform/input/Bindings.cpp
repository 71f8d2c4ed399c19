#include "platform/input/Bindings.h"

namespace engine {

namespace {

struct ActionRow {
  Action action;
  std::string_view name;
  std::string_view key;  // by position: these are where the fingers of any layout rest
  std::string_view pad;
};

// Movement rests on the left stick; the D-pad walks too, for pads whose stick has worn out. Run is
// held, under the finger beside the stick's thumb.
constexpr std::array<ActionRow, kActions.size()> kRows = {{
    {Action::Forward, "forward", "W", "dpup"},
    {Action::Back, "back", "S", "dpdown"},
    {Action::Left, "left", "A", "dpleft"},
    {Action::Right, "right", "D", "dpright"},
    {Action::Run, "run", "Left Shift", "leftshoulder"},
    {Action::Use, "use", "E", "a"},
    {Action::Pause, "pause", "Escape", "start"},
    {Action::Hint, "hint", "H", "y"},
    {Action::Fullscreen, "fullscreen", "F11", ""},
}};

const ActionRow& RowOf(Action action) { return kRows[static_cast<std::size_t>(action)]; }

}  // namespace

std::string_view ActionName(Action action) { return RowOf(action).name; }

std::optional<Action> ParseAction(std::string_view name) {
  for (const ActionRow& row : kRows)
    if (row.name == name) return row.action;
  return std::nullopt;
}

std::string_view Bindings::Default(Action action, BindingSlot slot) {
  return slot == BindingSlot::Keyboard ? RowOf(action).key : RowOf(action).pad;
}

std::optional<Action> Bindings::Bind(Action action, BindingSlot slot, const std::string& control) {
  std::string& mine = slots_[Index(action, slot)];
  if (mine == control) return std::nullopt;
  std::optional<Action> swapped;
  if (!control.empty())
    if ((swapped = ActionOf(control, slot))) slots_[Index(*swapped, slot)] = mine;
  mine = control;
  return swapped;
}

void Bindings::ResetToDefaults() {
  for (Action action : kActions)
    for (BindingSlot slot : {BindingSlot::Keyboard, BindingSlot::Gamepad})
      slots_[Index(action, slot)] = std::string(Default(action, slot));
}

std::optional<Action> Bindings::ActionOf(std::string_view control, BindingSlot slot) const {
  if (control.empty()) return std::nullopt;
  for (Action action : kActions)
    if (slots_[Index(action, slot)] == control) return action;
  return std::nullopt;
}

}  // namespace engine
