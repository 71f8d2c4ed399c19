#include "ui/SettingRows.h"

#include <array>
#include <cctype>

#include "core/BindingSettings.h"
#include "core/PlayerSettings.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace {

using enum SettingsPage;

engine::Quality QualityNow(engine::Engine& e) {
  const engine::Renderer* renderer = e.renderer();
  return settings::ReadQuality(e).value_or(renderer ? renderer->quality() : engine::Quality::Medium);
}

std::string ShowQuality(engine::Engine& e) {
  std::string name = engine::QualityName(QualityNow(e));
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

void NextQuality(engine::Engine& e) {
  const engine::Quality now = QualityNow(e);
  settings::WriteQuality(e, now == engine::Quality::Low      ? engine::Quality::Medium
                            : now == engine::Quality::Medium ? engine::Quality::High
                                                             : engine::Quality::Low);
}

void ResetControls(engine::Engine& e) { settings::ResetBindings(e); }

const std::array kRows = {
    Slider(Audio, "Master Volume", settings::kMasterVolume, "%"),
    Slider(Audio, "Music Volume", settings::kMusicVolume, "%"),
    Slider(Audio, "Effects Volume", settings::kEffectsVolume, "%"),

    Choice(Video, "Graphics Quality", ShowQuality, NextQuality),
    Switch(Video, "Fullscreen", settings::kFullscreen),
    Slider(Video, "Field Of View", settings::kFieldOfView, "\xc2\xb0"),

    Slider(Controls, "Mouse Sensitivity", settings::kMouseSensitivity, "%"),
    Switch(Controls, "Invert Look Up/Down", settings::kInvertY),
    Binding("Forward", engine::Action::Forward),
    Binding("Back", engine::Action::Back),
    Binding("Left", engine::Action::Left),
    Binding("Right", engine::Action::Right),
    Binding("Use", engine::Action::Use),
    Binding("Pause", engine::Action::Pause),
    Binding("Hint", engine::Action::Hint),
    Binding("Fullscreen", engine::Action::Fullscreen),
    ActionButton(Controls, "Reset Controls", ResetControls),
};

constexpr std::array<const char*, kSettingsPages> kPageTitles = {"Audio", "Video", "Controls", "Accessibility",
                                                                 "Language"};

}  // namespace

const char* PageTitle(SettingsPage page) { return kPageTitles[static_cast<std::size_t>(page)]; }

std::span<const SettingRow> SettingRows() { return kRows; }
