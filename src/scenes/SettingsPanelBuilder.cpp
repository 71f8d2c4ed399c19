/*
 * Turns a table of settings into a column of labelled sliders and switches, all wired to one
 * SettingsControls component. Build walks the table from top to bottom, puts each row's widgets
 * under a common list object, and stores the setting, unit and widget pointers in the component's
 * row of the same index. Input then goes from a widget's listener to that component, with the
 * index telling it which setting is meant. The values shown at first are placeholders, and Build
 * itself never reads or writes a setting.
 */
#include "scenes/SettingsPanelBuilder.h"

#include <string>

#include "core/PlayerSettings.h"
#include "scenes/UiBuilder.h"
#include "ui/SettingsControls.h"

namespace settings_ui {

namespace {

// Column centres are measured from `top.x`. The label covers -540 to -120, the control -80 to 400
// and the value 420 to 600, so a row needs 1140 in width and isn't centred on `top.x`.
constexpr float kLabelX = -330, kLabelWidth = 420;
constexpr float kControlX = 160, kControlWidth = 480;
constexpr float kValueX = 510, kValueWidth = 180;
constexpr float kTrackHeight = 22, kKnobSize = 52;
constexpr int kFontSize = 38;

const engine::Color kTrack{0.25f, 0.22f, 0.22f, 1};
const engine::Color kFill{0.95f, 0.60f, 0.20f, 1};

struct RowLayout {
  const char* label;
  const IntSetting* setting;
  bool slider;
  const char* unit;
};

// Master, music, effects, sensitivity, invert, field of view, fullscreen; quality sits between the
// last two as a button of its own.
const RowLayout kRowLayouts[SettingsControls::kRows] = {
    {"Master Volume", &settings::kMasterVolume, true, "%"},
    {"Music Volume", &settings::kMusicVolume, true, "%"},
    {"Effects Volume", &settings::kEffectsVolume, true, "%"},
    {"Mouse Sensitivity", &settings::kMouseSensitivity, true, "%"},
    {"Invert Look Up/Down", &settings::kInvertY, false, ""},
    {"Field Of View", &settings::kFieldOfView, true, "\xc2\xb0"},
    {"Fullscreen", &settings::kFullscreen, false, ""},
};

// Keeps only letters and digits, so "Invert Look Up/Down" becomes "InvertLookUpDown". The object
// names are built from the result, which means a reworded label renames its objects. The cast
// matters because isalnum isn't defined for negative char values.
std::string NameOf(const char* label) {
  std::string name;
  for (const char* c = label; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

engine::Slider& AddSlider(engine::GameObject& row, const std::string& name, glm::vec2 at, const IntSetting& setting) {
  // The slider's own rectangle is clear and as tall as the knob, 52, while the bar drawn in it is
  // only 22 high.
  engine::GameObject& track =
      ui::AddImage(row, name, {at, {kControlWidth, kKnobSize}}, nullptr, engine::colors::clear).gameObject();
  ui::AddImage(track, "Track", {{0, 0}, {kControlWidth, kTrackHeight}}, nullptr, kTrack);
  engine::GameObject& fill = ui::AddImage(track, "Fill", {{0, 0}, {0, kTrackHeight}}, nullptr, kFill).gameObject();
  engine::GameObject& knob =
      ui::AddImage(track, "Knob", {{0, 0}, {kKnobSize, kKnobSize}}, nullptr, engine::colors::white).gameObject();
  track.AddComponent<engine::Button>();  // focus and shown-or-not, as buttons have
  return track.AddComponent<engine::Slider>([&](engine::Slider& s) {
    s.minValue = static_cast<float>(setting.min);
    s.maxValue = static_cast<float>(setting.max);
    s.step = 5;
    s.fill = engine::Ref<engine::GameObject>(fill);
    s.knob = engine::Ref<engine::GameObject>(knob);
  });
}

}  // namespace

SettingsControls& Build(engine::GameObject& box, const SpriteSet& sprites, glm::vec2 top, float rowHeight,
                        const engine::Color& textColor) {
  engine::GameObject& list = ui::Element(box, "Settings", ui::kFill);
  SettingsControls& controls = list.AddComponent<SettingsControls>();
  glm::vec2 at = top;
  auto label = [&](const std::string& name, const char* text) {
    engine::Text& t = ui::AddText(list, name + "Label", {{top.x + kLabelX, at.y}, {kLabelWidth, rowHeight}}, text,
                                  kFontSize, textColor);
    t.align = engine::Text::Align::Left;
  };
  for (std::size_t i = 0; i < SettingsControls::kRows; ++i) {
    const RowLayout& entry = kRowLayouts[i];
    // Quality has no entry in the table, so its row is slipped in when the fullscreen entry comes
    // up. It moves `at` down but not `i`, which keeps the component's rows in step with the table:
    // seven entries there, eight rows on screen.
    if (entry.setting == &settings::kFullscreen) {  // quality first
      label("Quality", "Graphics Quality");
      engine::Button& quality = ui::AddButton(list, "QualityButton", {{top.x + kControlX, at.y}, {260, rowHeight - 14}},
                                              &sprites.button, "Medium");
      // Relies on the button having a child named "Label" with a Text on it; the result of Find is
      // used unchecked.
      controls.qualityText = quality.gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Text>();
      controls.qualityText->fontSize = kFontSize;
      quality.AddListener([&controls] { controls.QualityPressed(); });
      at.y -= rowHeight;
    }
    const std::string name = NameOf(entry.label);
    label(name, entry.label);
    SettingsControls::Row& row = controls.rows[i];
    row.setting = entry.setting;
    row.unit = entry.unit;
    if (entry.slider) {
      row.slider = &AddSlider(list, name + "Slider", {top.x + kControlX, at.y}, *entry.setting);
      // `i` is captured by value because the loop goes on changing it; `controls` is captured by
      // reference and has to outlive the widgets.
      row.slider->onValueChanged.push_back([&controls, i](float v) { controls.SliderMoved(i, v); });
      row.value = &ui::AddText(list, name + "Value", {{top.x + kValueX, at.y}, {kValueWidth, rowHeight}}, "", kFontSize,
                               textColor);
    } else {
      engine::Button& toggle = ui::AddButton(list, name + "Switch", {{top.x + kControlX, at.y}, {260, rowHeight - 14}},
                                             &sprites.roundButton, "Off");
      // A switch shows its state on its own label, so that text serves as the row's value and
      // `row.slider` isn't set.
      row.value = toggle.gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Text>();
      row.value->fontSize = kFontSize;
      toggle.AddListener([&controls, i] { controls.SwitchPressed(i); });
    }
    at.y -= rowHeight;
  }
  return controls;
}

}  // namespace settings_ui
