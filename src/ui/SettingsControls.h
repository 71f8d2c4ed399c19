#pragma once
// The player's settings on a panel (the main menu's settings panel, the pause panel's settings),
// in pages (Audio, Video, Controls, Accessibility, Privacy, Language) with a tab each, turned by the tabs,
// the arrows beside them, Page Up/Down or the shoulder buttons. The rows come from SettingRows;
// each change is stored and applied at once, and the controls show the stored values whenever
// the panel opens. On the Controls page a binding's button waits for the next key, mouse button
// or gamepad button ("Press a key…"); a control another action had is swapped, and said so.

#include <array>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/SettingRows.h"

class SettingsControls : public engine::Behaviour {
 public:
  struct Row {
    const SettingRow* spec = nullptr;
    engine::Slider* slider = nullptr;
    engine::Text* value = nullptr;  // a slider's figure, a switch's On or Off, a choice's words, a note
    engine::Text* key = nullptr;    // a binding's key or mouse button
    engine::Text* pad = nullptr;    // a binding's gamepad button
  };
  std::vector<Row> rows;
  std::array<engine::Button*, kSettingsPages> tabs{};
  std::array<engine::GameObject*, kSettingsPages> pages{};
  // Objects of the panel shown with a page beside its rows (the main menu's music switch).
  std::vector<std::pair<SettingsPage, engine::Ref<engine::GameObject>>> extras;
  engine::Text* status = nullptr;  // the Controls page's line: waiting for a control, or what was swapped

  SettingsPage page() const { return page_; }
  void ShowPage(SettingsPage page);
  void TurnPage(int step);

  // Called by the controls' listeners.
  void SliderMoved(std::size_t row, float value);
  void RowPressed(std::size_t row);
  void BindingPressed(std::size_t row, engine::BindingSlot slot);
  // Shows the stored values.
  void Refresh();

  const engine::BehaviourClass& Class() const override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ShowValue(const Row& row);
  void TakeCapture();

  SettingsPage page_ = SettingsPage::Audio;
  std::size_t waitingRow_ = 0;
  engine::BindingSlot waitingSlot_ = engine::BindingSlot::Keyboard;
};
