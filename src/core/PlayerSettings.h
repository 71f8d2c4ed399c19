#pragma once
// The player's settings: volumes, look, field of view, graphics quality, fullscreen, brightness, UI
// scale, reduced motion, language and personalised ads (the bindings are BindingSettings.h's). Each is
// kept in the store under a "settings." key of its own, applied as soon as it changes and again at
// start. A stored value that cannot be read (another type, out of range, an unknown name) gives
// way to its default with one warning, and the default is written back so the warning is not
// repeated every start.

#include <optional>
#include <string>

#include "platform/render/Quality.h"

namespace engine {
class Engine;
class FirstPersonController;
}  // namespace engine

// An integer setting: its key, its range and its default.
struct IntSetting {
  const char* key;
  int min;
  int max;
  int fallback;
};

namespace settings {

inline constexpr IntSetting kMasterVolume{"settings.masterVolume", 0, 100, 100};      // percent
inline constexpr IntSetting kMusicVolume{"settings.musicVolume", 0, 100, 100};        // percent
inline constexpr IntSetting kEffectsVolume{"settings.effectsVolume", 0, 100, 100};    // percent
inline constexpr IntSetting kAmbienceVolume{"settings.ambienceVolume", 0, 100, 100};  // percent
// The important sounds written on screen, with where they come from.
inline constexpr IntSetting kCaptions{"settings.captions", 0, 1, 0};
// Binaural sound for headphones.
inline constexpr IntSetting kHeadphones{"settings.headphones", 0, 1, 0};
inline constexpr IntSetting kMouseSensitivity{"settings.mouseSensitivity", 20, 300, 100};  // percent
inline constexpr IntSetting kInvertY{"settings.invertY", 0, 1, 0};
inline constexpr IntSetting kFieldOfView{"settings.fieldOfView", 50, 100, 60};  // degrees, vertical
inline constexpr IntSetting kFullscreen{"settings.fullscreen", 0, 1, 0};
// Seeing well: the final picture's gamma (100 % leaves it as drawn), the HUD's size, and no
// camera bob or shake and no flicker of the glow and grain.
inline constexpr IntSetting kBrightness{"settings.brightness", 50, 150, 100};  // percent
inline constexpr IntSetting kUiScale{"settings.uiScale", 75, 200, 100};        // percent
inline constexpr IntSetting kReducedMotion{"settings.reducedMotion", 0, 1, 0};
// Texts outlined, the bars behind them opaque and the focus frame thicker.
inline constexpr IntSetting kHighContrast{"settings.highContrast", 0, 1, 0};
// The language of the game's words: empty for the system's, or a shipped catalogue's code.
inline constexpr const char* kLanguageKey = "settings.language";
// Off by default: ad requests then ask for no tracking ([LIMITADTRACKING] 1, no consent given).
inline constexpr IntSetting kPersonalisedAds{"settings.personalisedAds", 0, 1, 0};
// The quality's key is the renderer's own (engine::kQualitySettingKey); absent, the renderer keeps
// the preset it chose at start.

// The look rate of the first-person controller at 100 % sensitivity, degrees per mouse pixel.
inline constexpr float kBaseLookDegreesPerPixel = 0.12f;

int Read(engine::Engine& e, const IntSetting& setting);
// Clamps into range, stores and applies at once.
void Write(engine::Engine& e, const IntSetting& setting, int value);
bool ReducedMotion(engine::Engine& e);
std::optional<engine::Quality> ReadQuality(engine::Engine& e);
void WriteQuality(engine::Engine& e, engine::Quality quality);

// Applying: the engine-wide ones (the volumes of the mix's buses, headphones, quality, fullscreen)
// at start and on change; the player's look and view when a level starts. Captions are read
// where a caption is shown.
void ApplyAtStart(engine::Engine& e);
// The stored language ("" for the system's); a code no catalogue has reads as "" with one warning.
std::string ReadLanguage(engine::Engine& e);
// Stores and shows the language at once; "" goes back to the system's.
void WriteLanguage(engine::Engine& e, const std::string& code);
// The language shown: the stored one, else the environment's.
void ApplyLanguage(engine::Engine& e);
void ApplySoundVolumes(engine::Engine& e);
void ApplyToPlayer(engine::Engine& e, engine::FirstPersonController& player);

}  // namespace settings
