/*
 * Moves the player's choices between the key-value store and the running engine. Integer settings
 * go through Read, which checks presence and range, and Write, which stores a clamped value and
 * passes the setting to Apply to update the part of the engine it belongs to. Quality and language
 * are stored as text, so they have their own readers that drop unknown names. No value is cached
 * here: the apply functions read the store again, so a change must be stored before it is applied.
 */
#include "core/PlayerSettings.h"

#include <algorithm>
#include <climits>

#include "core/AnalyticsConsent.h"
#include "core/BindingSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/player/FirstPersonController.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/system/Translations.h"
#include "platform/window/Window.h"

namespace settings {

namespace {

void Unreadable(engine::Engine& e, const char* key, const std::string& fallback) {
  e.log.Warning(std::string(key) + ": the stored value cannot be read; using " + fallback);
}

float Percent(engine::Engine& e, const IntSetting& setting) { return static_cast<float>(Read(e, setting)) / 100.0f; }

// What the renderer and the canvases show: the picture's gamma, the HUD's scale, the glow's flicker,
// the texts' contrast.
void ApplyPresentation(engine::Engine& e) {
  // Set outside the renderer check, so the scale still takes effect when there is no renderer.
  e.uiScale = Percent(e, kUiScale);
  if (engine::Renderer* renderer = e.renderer()) {
    renderer->SetBrightness(Percent(e, kBrightness));
    renderer->SetReducedMotion(ReducedMotion(e));
    renderer->SetHighContrast(Read(e, kHighContrast) != 0);
  }
}

// Settings are told apart by address, so callers must pass the shared constant itself. A copy with
// the same key would match no branch and fall through to the player's look and view.
void Apply(engine::Engine& e, const IntSetting& setting) {
  const int value = Read(e, setting);
  if (&setting == &kMasterVolume || &setting == &kMusicVolume || &setting == &kEffectsVolume ||
      &setting == &kAmbienceVolume) {
    ApplySoundVolumes(e);
  } else if (&setting == &kHeadphones) {
    e.audio().SetHeadphones(value != 0);
  } else if (&setting == &kCaptions) {
    // read where each caption is shown
  } else if (&setting == &kFullscreen) {
    if (engine::Window* window = e.window()) window->SetFullscreen(value != 0);
  } else if (&setting == &kAnalytics) {
    ApplyAnalytics(e);
  } else if (&setting == &kBrightness || &setting == &kUiScale || &setting == &kReducedMotion ||
             &setting == &kHighContrast) {
    ApplyPresentation(e);
  } else if (&setting == &kPersonalisedAds) {
    e.services().ads.SetPersonalisedAds(value != 0);
  } else {  // the look and the view belong to the player of a running level
    for (engine::FirstPersonController* player : e.FindObjectsOfType<engine::FirstPersonController>())
      ApplyToPlayer(e, *player);
  }
}

}  // namespace

int Read(engine::Engine& e, const IntSetting& setting) {
  // An absent key gives the default without a warning and without storing it. ApplyAtStart relies
  // on this to tell a chosen fullscreen value from none.
  if (!e.services().store.HasKey(setting.key)) return setting.fallback;
  // A text under the key reads as the default given, and no setting's range reaches INT_MIN.
  const int stored = e.services().store.GetInt(setting.key, INT_MIN);
  if (stored >= setting.min && stored <= setting.max) return stored;
  Unreadable(e, setting.key, std::to_string(setting.fallback));
  // Storing the default makes the next read pass the range check. A UI scale of 500, outside 75 to
  // 200, is reported once, becomes 100 and then reads normally.
  e.services().store.SetInt(setting.key, setting.fallback);
  return setting.fallback;
}

void Write(engine::Engine& e, const IntSetting& setting, int value) {
  // Clamping first keeps Read from rejecting the value later: a field of view of 120 is stored as
  // 100. The store comes before Apply, which takes the value from there and not from the argument.
  e.services().store.SetInt(setting.key, std::clamp(value, setting.min, setting.max));
  Apply(e, setting);
}

bool ReducedMotion(engine::Engine& e) { return Read(e, kReducedMotion) != 0; }

// Nothing is returned both for no choice and for an unknown name, so in either case the caller
// leaves the renderer's preset alone.
std::optional<engine::Quality> ReadQuality(engine::Engine& e) {
  if (!e.services().store.HasKey(engine::kQualitySettingKey)) return std::nullopt;
  const std::string stored = e.services().store.GetString(engine::kQualitySettingKey);
  if (const auto quality = engine::ParseQuality(stored)) return quality;
  // Unreadable: the renderer's own preset stands, and the key goes so the warning is not repeated.
  const engine::Renderer* renderer = e.renderer();
  Unreadable(e, engine::kQualitySettingKey, renderer ? engine::QualityName(renderer->quality()) : "the default");
  e.services().store.DeleteKey(engine::kQualitySettingKey);
  return std::nullopt;
}

void WriteQuality(engine::Engine& e, engine::Quality quality) {
  e.services().store.SetString(engine::kQualitySettingKey, engine::QualityName(quality));
  if (engine::Renderer* renderer = e.renderer()) renderer->SetQuality(quality);
}

void ApplyAtStart(engine::Engine& e) {
  ApplySoundVolumes(e);
  // Only a stored "on" makes a call here; Apply passes on both states, since a change may also
  // switch it off.
  if (Read(e, kHeadphones) != 0) e.audio().SetHeadphones(true);
  ApplyBindings(e);
  ApplyPresentation(e);
  ApplyLanguage(e);
  e.services().ads.SetPersonalisedAds(Read(e, kPersonalisedAds) != 0);
  if (const auto quality = ReadQuality(e))
    if (engine::Renderer* renderer = e.renderer()) renderer->SetQuality(*quality);
  // Only a stored choice changes the window: without one it opens as it always has.
  if (e.services().store.HasKey(kFullscreen.key))
    if (engine::Window* window = e.window()) window->SetFullscreen(Read(e, kFullscreen) != 0);
}

void ApplySoundVolumes(engine::Engine& e) {
  engine::AudioDevice& audio = e.audio();
  audio.SetSlider(engine::VolumeControl::Master, Percent(e, kMasterVolume));
  audio.SetSlider(engine::VolumeControl::Music, Percent(e, kMusicVolume));
  audio.SetSlider(engine::VolumeControl::Effects, Percent(e, kEffectsVolume));
  audio.SetSlider(engine::VolumeControl::Ambience, Percent(e, kAmbienceVolume));
}

void ApplyToPlayer(engine::Engine& e, engine::FirstPersonController& player) {
  // Scaled from the fixed base rate, not the current one, so repeated calls do not compound: 50 %
  // gives 0.06 degrees per pixel, 300 % gives 0.36.
  player.lookDegreesPerPixel = kBaseLookDegreesPerPixel * Percent(e, kMouseSensitivity);
  player.invertY = Read(e, kInvertY) != 0;
  if (engine::Transform* view = player.view())
    if (auto* camera = view->gameObject().GetComponent<engine::Camera>())
      camera->fieldOfViewDegrees = static_cast<float>(Read(e, kFieldOfView));
}

std::string ReadLanguage(engine::Engine& e) {
  const std::string stored = e.services().store.GetString(kLanguageKey);
  if (stored.empty()) return {};
  for (const engine::Language& language : engine::ShippedLanguages())
    if (stored == language.code) return stored;
  Unreadable(e, kLanguageKey, "the system's language");
  // Removing the key has the same effect as choosing the system's language in WriteLanguage.
  e.services().store.DeleteKey(kLanguageKey);
  return {};
}

void WriteLanguage(engine::Engine& e, const std::string& code) {
  if (code.empty()) {
    e.services().store.DeleteKey(kLanguageKey);
  } else {
    e.services().store.SetString(kLanguageKey, code);
  }
  // The code is stored unchecked, but ApplyLanguage reads it back through ReadLanguage, so one
  // that is not shipped is dropped at once and the system's language is shown.
  ApplyLanguage(e);
}

void ApplyLanguage(engine::Engine& e) {
  const std::string stored = ReadLanguage(e);
  engine::SetLanguage(stored.empty() ? engine::SystemLanguage() : stored);
}

}  // namespace settings
