/*
 * Keeps a settings panel's controls in step with the stored settings. A slider move or a press
 * writes through the settings functions or the row's own press, and the text is then read back
 * from the store, so the panel holds no copy of a value. Rebinding takes two steps: BindingPressed
 * starts a capture and remembers the row and slot, and Update polls until TakeCapture gets a
 * result to write. Turning the page or closing the panel cancels a capture still waiting.
 */
#include "ui/SettingsControls.h"

#include <cmath>
#include <string>

#include "core/BindingSettings.h"
#include "core/PlayerSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/KeyNames.h"
#include "platform/system/Translations.h"
#include "platform/ui/Image.h"

namespace {

using Kind = SettingRow::Kind;
using engine::BindingSlot;

// A tab of the page not shown is dimmed.
const engine::Color kTabShown{1, 1, 1, 1};
const engine::Color kTabHidden{0.62f, 0.58f, 0.56f, 1};

std::string Label(engine::Engine& e, engine::Action action, BindingSlot slot) {
  const std::string& control = e.input.bindings.Get(action, slot);
  return control.empty() ? "\xe2\x80\x94" : engine::ControlLabel(control, slot);  // an em dash for none
}

}  // namespace

const engine::BehaviourClass& SettingsControls::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(SettingsControls, Refresh);
  return cls;
}

// The page last shown is kept in page_, so a reopened panel comes back to it.
void SettingsControls::OnEnable() {
  ShowPage(page_);
  Refresh();
}

void SettingsControls::OnDisable() {
  if (engine().input.capture()) engine().input.CancelCapture();
  if (status) status->text.clear();
}

void SettingsControls::ShowPage(SettingsPage shown) {
  page_ = shown;
  for (std::size_t i = 0; i < kSettingsPages; ++i) {
    const bool on = i == static_cast<std::size_t>(shown);
    if (pages[i]) pages[i]->SetActive(on);
    if (tabs[i])
      if (auto* image = tabs[i]->gameObject().GetComponent<engine::Image>()) image->color = on ? kTabShown : kTabHidden;
  }
  for (auto& [page, object] : extras)
    if (object) object->SetActive(page == shown);
  // A capture must not outlive its page, or the next key would rebind a row the player no longer
  // sees.
  if (engine().input.capture()) engine().input.CancelCapture();
  if (status) status->text.clear();
}

void SettingsControls::TurnPage(int step) {
  const int count = static_cast<int>(kSettingsPages);
  // The second modulo is for steps back, as % keeps the sign in C++: from page 0 with step -1, -1
  // % 6 is -1, plus 6 is 5, the last page. From page 5 with step 1, 6 % 6 gives 0.
  ShowPage(static_cast<SettingsPage>(((static_cast<int>(page_) + step) % count + count) % count));
}

void SettingsControls::ShowValue(const Row& row) {
  const SettingRow& spec = *row.spec;
  switch (spec.kind) {
    case Kind::Slider:
      if (row.value) row.value->text = std::to_string(settings::Read(engine(), *spec.setting)) + spec.unit;
      break;
    case Kind::Switch:
      if (row.value)
        row.value->text = settings::Read(engine(), *spec.setting) != 0 ? engine::N_("On") : engine::N_("Off");
      break;
    case Kind::Choice:
    case Kind::Note:
      // Called without a null check: a choice or note row must have its show function.
      if (row.value) row.value->text = spec.show(engine());
      break;
    case Kind::Binding:
      if (row.key) row.key->text = Label(engine(), spec.action, BindingSlot::Keyboard);
      if (row.pad) row.pad->text = Label(engine(), spec.action, BindingSlot::Gamepad);
      break;
    case Kind::Action:
    case Kind::Calibration: break;
  }
}

void SettingsControls::SliderMoved(std::size_t index, float value) {
  const Row& row = rows[index];
  // Rounded, not cut off: 49.6 is stored as 50, where a plain cast would give 49.
  settings::Write(engine(), *row.spec->setting, static_cast<int>(std::lround(value)));
  ShowValue(row);
}

void SettingsControls::RowPressed(std::size_t index) {
  const SettingRow& spec = *rows[index].spec;
  if (spec.kind == Kind::Switch) {
    settings::Write(engine(), *spec.setting, settings::Read(engine(), *spec.setting) != 0 ? 0 : 1);
  } else if (spec.press) {
    spec.press(engine());
  }
  // All rows are read again, since a row's press may change what other rows show.
  Refresh();
}

void SettingsControls::BindingPressed(std::size_t index, BindingSlot slot) {
  const Row& row = rows[index];
  engine().input.BeginCapture({row.spec->action, slot});
  waitingRow_ = index;
  waitingSlot_ = slot;
  engine::Text* shown = slot == BindingSlot::Keyboard ? row.key : row.pad;
  if (shown) shown->text = "\xe2\x80\xa6";
  if (status)
    status->text = engine::Format(slot == BindingSlot::Keyboard
                                      ? engine::Translate("Press a key or mouse button for %s (Esc to cancel)")
                                      : engine::Translate("Press a gamepad button for %s (Back to cancel)"),
                                  {engine::Translate(row.spec->label)});
}

void SettingsControls::TakeCapture() {
  const std::optional<std::string> taken = engine().input.TakeCaptured();
  if (!taken) return;
  if (status) status->text.clear();
  // An empty result binds nothing; Refresh puts the stored label back over the ellipsis. The index
  // is checked in case rows has shrunk since the press.
  if (taken->empty() || waitingRow_ >= rows.size()) {
    Refresh();
    return;
  }
  const SettingRow& spec = *rows[waitingRow_].spec;
  std::optional<engine::Action> swapped;
  settings::WriteBinding(engine(), spec.action, waitingSlot_, *taken, &swapped);
  if (swapped && status) {
    // Stays empty if no binding row shows the other action.
    const char* other = "";
    for (const Row& row : rows)
      if (row.spec->kind == Kind::Binding && row.spec->action == *swapped) other = row.spec->label;
    status->text = engine::Format(engine::Translate("%s was on %s: they have swapped"),
                                  {engine::ControlLabel(*taken, waitingSlot_), engine::Translate(other)});
  }
  // Updates both rows after a swap and leaves the status line standing.
  Refresh();
}

void SettingsControls::Update() { TakeCapture(); }

void SettingsControls::Refresh() {
  for (const Row& row : rows) {
    // Without notifying, so that showing a stored value does not come back through SliderMoved as
    // a new write.
    if (row.slider) row.slider->SetValueWithoutNotify(static_cast<float>(settings::Read(engine(), *row.spec->setting)));
    ShowValue(row);
  }
}
