/*
 * Carries whole-number settings between the store and the rows of controls. A slider or switch
 * handler writes its row's setting and then updates that row's text, while Refresh reads each
 * bound row back and repaints it. Rows without a setting are skipped, so a panel may leave some
 * unbound. Quality is stored separately, and its handler repaints through Refresh.
 */
#include "ui/SettingsControls.h"

#include <cmath>
#include <string>

#include "core/PlayerSettings.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

const engine::BehaviourClass& SettingsControls::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(SettingsControls, Refresh);
  return cls;
}

void SettingsControls::ShowValue(const Row& row, int value) {
  if (!row.value) return;
  row.value->text = row.slider ? std::to_string(value) + row.unit : (value != 0 ? "On" : "Off");
}

void SettingsControls::SliderMoved(std::size_t index, float value) {
  const Row& row = rows[index];
  if (!row.setting) return;
  // Rounds to the nearest whole number, so 49.6 is stored as 50 where a bare cast would give 49.
  const int whole = static_cast<int>(std::lround(value));
  settings::Write(engine(), *row.setting, whole);
  // Reads the setting back instead of reusing the rounded number, so the text shows what the store
  // returns.
  ShowValue(row, settings::Read(engine(), *row.setting));
}

void SettingsControls::SwitchPressed(std::size_t index) {
  const Row& row = rows[index];
  if (!row.setting) return;
  const int flipped = settings::Read(engine(), *row.setting) != 0 ? 0 : 1;
  settings::Write(engine(), *row.setting, flipped);
  ShowValue(row, flipped);
}

void SettingsControls::QualityPressed() {
  const engine::Renderer* renderer = engine().renderer();
  // With nothing stored and no renderer the cycle starts at Medium, so the first press gives High.
  const engine::Quality now =
      settings::ReadQuality(engine()).value_or(renderer ? renderer->quality() : engine::Quality::Medium);
  const engine::Quality next = now == engine::Quality::Low      ? engine::Quality::Medium
                               : now == engine::Quality::Medium ? engine::Quality::High
                                                                : engine::Quality::Low;
  settings::WriteQuality(engine(), next);
  Refresh();
}

void SettingsControls::Refresh() {
  for (const Row& row : rows) {
    if (!row.setting) continue;
    const int value = settings::Read(engine(), *row.setting);
    if (row.slider) row.slider->SetValueWithoutNotify(static_cast<float>(value));
    ShowValue(row, value);
  }
  if (qualityText) {
    const engine::Renderer* renderer = engine().renderer();
    const auto quality =
        settings::ReadQuality(engine()).value_or(renderer ? renderer->quality() : engine::Quality::Medium);
    const std::string name = engine::QualityName(quality);
    qualityText->text = std::string(1, static_cast<char>(std::toupper(name[0]))) + name.substr(1);
  }
}
