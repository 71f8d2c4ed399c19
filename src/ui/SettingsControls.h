#pragma once
// The player's settings on a panel (the main menu's settings panel, the pause panel's settings):
// volume, look and view sliders and the invert, quality and fullscreen switches. Each change is
// stored and applied at once; the controls show the stored values whenever the panel opens.

#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

struct IntSetting;

class SettingsControls : public engine::Behaviour {
 public:
  struct Row {
    const IntSetting* setting = nullptr;
    engine::Slider* slider = nullptr;  // null for a switch
    engine::Text* value = nullptr;     // the value in words or figures
    const char* unit = "";
  };
  static constexpr std::size_t kRows = 7;
  Row rows[kRows];
  engine::Text* qualityText = nullptr;

  // Called by the controls' listeners.
  void SliderMoved(std::size_t row, float value);
  void SwitchPressed(std::size_t row);
  void QualityPressed();
  // Shows the stored values.
  void Refresh();

  const engine::BehaviourClass& Class() const override;
  void OnEnable() override { Refresh(); }

 private:
  void ShowValue(const Row& row, int value);
};
