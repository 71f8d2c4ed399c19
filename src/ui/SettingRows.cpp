/*
 * Holds the settings screen as one table, a row for each setting with its page, its label and what
 * it acts on. Sliders and switches name a stored setting, while the choices, the note and the
 * reset button carry functions from here that produce their text or carry out a press. Those
 * functions read the store each time they are called and keep nothing between calls. The rest of
 * the program reaches the table through SettingRows and the page names through PageTitle.
 */
#include "ui/SettingRows.h"

#include <array>

#include "core/AnalyticsConsent.h"
#include "core/BindingSettings.h"
#include "core/PlayerSettings.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/system/Translations.h"

namespace {

using enum SettingsPage;

// The player's stored choice comes first, then whatever the renderer is using, and Medium when
// there is no renderer either.
engine::Quality QualityNow(engine::Engine& e) {
  const engine::Renderer* renderer = e.renderer();
  return settings::ReadQuality(e).value_or(renderer ? renderer->quality() : engine::Quality::Medium);
}

std::string ShowQuality(engine::Engine& e) {
  switch (QualityNow(e)) {
    case engine::Quality::Low: return engine::N_("Low");
    // Leaves the switch for the shared return below, which also gives a value outside the three
    // names a text.
    case engine::Quality::Medium: break;
    case engine::Quality::High: return engine::N_("High");
  }
  return engine::N_("Medium");
}

void NextQuality(engine::Engine& e) {
  const engine::Quality now = QualityNow(e);
  // Goes round Low, Medium, High and back to Low. With nothing stored it steps on from the quality
  // in use, so the first press moves away from what the player sees.
  settings::WriteQuality(e, now == engine::Quality::Low      ? engine::Quality::Medium
                            : now == engine::Quality::Medium ? engine::Quality::High
                                                             : engine::Quality::Low);
}

void ResetControls(engine::Engine& e) { settings::ResetBindings(e); }

// The stored choice: the system's language, or one by name.
std::string ShowLanguage(engine::Engine& e) {
  const std::string code = settings::ReadLanguage(e);
  for (const engine::Language& language : engine::ShippedLanguages())
    if (!code.empty() && code == language.code) return language.name;
  // Also reached when the stored code matches none of the shipped languages.
  return engine::N_("System");
}

void NextLanguage(engine::Engine& e) {
  const std::string code = settings::ReadLanguage(e);
  const std::span<const engine::Language> languages = engine::ShippedLanguages();
  std::size_t next = 0;  // after the system's choice comes the first language
  // Finds the place after the stored language. With three languages, the second gives 2, the
  // third; the third gives 3, which is past the end and so returns to the system's choice. A code
  // that is not in the list leaves 0, the first language.
  for (std::size_t i = 0; i < languages.size(); ++i)
    if (!code.empty() && code == languages[i].code) next = i + 1;
  settings::WriteLanguage(e, next < languages.size() ? languages[next].code : "");
}

// Analytics: the switch counts a store from before it, with an address set up, as on.
std::string ShowAnalytics(engine::Engine& e) { return settings::AnalyticsOn(e) ? engine::N_("On") : engine::N_("Off"); }

void SwitchAnalytics(engine::Engine& e) { settings::Write(e, settings::kAnalytics, settings::AnalyticsOn(e) ? 0 : 1); }

// Where the events go, so the choice is made knowing it (the privacy statement says what is sent).
std::string ShowAnalyticsAddress(engine::Engine& e) {
  // The pattern is translated before the address goes in, because the catalogue's entry is the
  // sentence with %s still in it.
  return engine::Format(settings::AnalyticsOn(e)
                            ? engine::Translate("Level events are sent to %s (see Privacy)")
                            : engine::Translate("When on, level events are sent to %s (see Privacy)"),
                        {settings::ShownAnalyticsAddress(e)});
}

// The array takes its length from the list, so a row can be added without changing a count, but
// each entry must have the same type. A row names its page itself, except the bindings, which take
// only a label and an action.
const std::array kRows = {
    Slider(Audio, "Master Volume", settings::kMasterVolume, "%"),
    Slider(Audio, "Music Volume", settings::kMusicVolume, "%"),
    Slider(Audio, "Effects Volume", settings::kEffectsVolume, "%"),
    Slider(Audio, "Ambience Volume", settings::kAmbienceVolume, "%"),
    Switch(Audio, "Captions", settings::kCaptions),
    Switch(Audio, "Headphones", settings::kHeadphones),

    Choice(Video, "Graphics Quality", ShowQuality, NextQuality),
    Switch(Video, "Fullscreen", settings::kFullscreen),
    Slider(Video, "Field Of View", settings::kFieldOfView, "\xc2\xb0"),
    Slider(Video, "Brightness", settings::kBrightness, "%"),
    Calibration(Video, "adjust until the symbol is barely visible"),

    Slider(Controls, "Mouse Sensitivity", settings::kMouseSensitivity, "%"),
    Switch(Controls, "Invert Look Up/Down", settings::kInvertY),
    Binding("Move Forward", engine::Action::Forward),
    Binding("Move Back", engine::Action::Back),
    Binding("Move Left", engine::Action::Left),
    Binding("Move Right", engine::Action::Right),
    Binding("Run", engine::Action::Run),
    Binding("Use", engine::Action::Use),
    Binding("Pause", engine::Action::Pause),
    Binding("Hint", engine::Action::Hint),
    Binding("Fullscreen", engine::Action::Fullscreen),
    ActionButton(Controls, "Reset Controls", ResetControls),

    Slider(Accessibility, "UI Scale", settings::kUiScale, "%"),
    Switch(Accessibility, "Reduced Motion", settings::kReducedMotion),
    Switch(Accessibility, "High Contrast", settings::kHighContrast),

    Choice(Language, "Language", ShowLanguage, NextLanguage),

    Choice(Privacy, "Analytics", ShowAnalytics, SwitchAnalytics),
    Note(Privacy, "Analytics Address", ShowAnalyticsAddress),
    Switch(Privacy, "Personalised ads", settings::kPersonalisedAds),
};

// In the order of SettingsPage, whose values index this array. A page added to the enum needs its
// title at the same position; if kSettingsPages grows without one, the last entry is a null
// pointer.
constexpr std::array<const char*, kSettingsPages> kPageTitles = {engine::N_("Audio"),    engine::N_("Video"),
                                                                 engine::N_("Controls"), engine::N_("Accessibility"),
                                                                 engine::N_("Language"), engine::N_("Privacy")};

}  // namespace

// The page is used as an index unchecked, so it must be one of the real pages, not a count or a
// cast from an arbitrary number.
const char* PageTitle(SettingsPage page) { return kPageTitles[static_cast<std::size_t>(page)]; }

// The span points into the table, which lives as long as the program, so callers may keep it.
std::span<const SettingRow> SettingRows() { return kRows; }
