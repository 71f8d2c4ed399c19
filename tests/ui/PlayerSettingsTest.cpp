// The player's settings: each is stored under its own key, read back, applied at once to what it
// governs, and a stored value that cannot be read gives way to its default with one warning.

#include <gtest/gtest.h>

#include <string>

#include "core/PlayerSettings.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/core/Services.h"
#include "platform/player/FirstPersonController.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/system/Translations.h"
#include "platform/window/Window.h"
#include "sound/SoundManager.h"
#include "support/EngineFixture.h"

namespace engine::testing_engine {
namespace {

// Checks that the player's settings get from the key-value store to what they govern: sound,
// window, renderer, camera, look controls, ads and language. The fixture gives the engine a null
// renderer and window and a player with a camera below it, so that a setting can be seen to land
// without a real display. Governed maps an integer setting to its live value, scaled back to the
// stored unit, for the table of cases to compare. Some tests go through the Write functions, which
// apply at once; others put values in the store first and then call ApplyAtStart or ApplyToPlayer.
// The sound manager is a shared instance, so it is forgotten before and after each test.
class PlayerSettingsTest : public EngineFixture {
 protected:
  NullRenderer renderer;
  NullWindow window;
  FirstPersonController* player = nullptr;
  Camera* camera = nullptr;
  SoundManager* sounds = nullptr;

  void SetUp() override {
    SoundManager::ForgetInstance();
    eng.SetPresentation(&renderer, &window);
    GameObject& body = eng.CreateObject("Player");
    // The camera sits on a child of the body, as ApplyToPlayer is handed the controller alone and
    // has to find the camera from there.
    GameObject& view = eng.CreateObject("View", &body);
    camera = &view.AddComponent<Camera>();
    player = &body.AddComponent<FirstPersonController>();
    sounds = SoundManager::instance(eng);
    Frames(1);
  }
  void TearDown() override { SoundManager::ForgetInstance(); }

  // What each integer setting governs, as it now reads.
  float Governed(const IntSetting& s) {
    // Settings are told apart by address, so a caller must pass the object from `settings` itself
    // and not a copy.
    if (&s == &settings::kMasterVolume) return eng.audio().masterVolume() * 100;
    // The volumes are the mix's sliders, over every source on their buses.
    if (&s == &settings::kMusicVolume) return eng.audio().mix().slider(VolumeControl::Music) * 100;
    if (&s == &settings::kEffectsVolume) return eng.audio().mix().slider(VolumeControl::Effects) * 100;
    if (&s == &settings::kAmbienceVolume) return eng.audio().mix().slider(VolumeControl::Ambience) * 100;
    // The cast is to a reference, so another kind of audio device would throw here and not read as
    // 0.
    if (&s == &settings::kHeadphones) return dynamic_cast<HeadlessAudioDevice&>(eng.audio()).headphones() ? 1 : 0;
    // Nothing live is looked at for captions, so for them the comparison only repeats the stored
    // value.
    if (&s == &settings::kCaptions) return static_cast<float>(settings::Read(eng, settings::kCaptions));
    // A setting of 250 is two and a half times the base turn per pixel; dividing by the base and
    // multiplying by 100 gives 250 back.
    if (&s == &settings::kMouseSensitivity)
      return player->lookDegreesPerPixel / settings::kBaseLookDegreesPerPixel * 100;
    if (&s == &settings::kInvertY) return player->invertY ? 1 : 0;
    if (&s == &settings::kFieldOfView) return camera->fieldOfViewDegrees;
    if (&s == &settings::kBrightness) return renderer.brightness() * 100;
    if (&s == &settings::kUiScale) return eng.uiScale * 100;
    if (&s == &settings::kReducedMotion) return renderer.reducedMotion() ? 1 : 0;
    if (&s == &settings::kPersonalisedAds) return eng.services().ads.personalisedAds() ? 1 : 0;
    if (&s == &settings::kHighContrast) return renderer.highContrast() ? 1 : 0;
    // Whatever matched nothing above reads as full screen, so a new integer setting needs its own
    // line here before it joins the cases.
    return window.fullscreen() ? 1 : 0;
  }
};

// `chosen` has to lie within the setting's range, as the test expects it back unchanged.
struct IntCase {
  const IntSetting* setting;
  int chosen;
};

TEST_F(PlayerSettingsTest, EachIsStoredReadBackAndAppliedAtOnce) {
  const IntCase cases[] = {
      {&settings::kMasterVolume, 40},      {&settings::kMusicVolume, 0},     {&settings::kEffectsVolume, 65},
      {&settings::kMouseSensitivity, 250}, {&settings::kInvertY, 1},         {&settings::kFieldOfView, 90},
      {&settings::kFullscreen, 1},         {&settings::kAmbienceVolume, 30}, {&settings::kCaptions, 1},
      {&settings::kHeadphones, 1},         {&settings::kBrightness, 130},    {&settings::kUiScale, 150},
      {&settings::kReducedMotion, 1},      {&settings::kPersonalisedAds, 1}, {&settings::kHighContrast, 1}};
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.setting->key);
    EXPECT_EQ(std::string(c.setting->key).rfind("settings.", 0), 0u) << "a key of our own";
    // Holds for each case because its key is its own: the writes of earlier cases do not touch it.
    EXPECT_EQ(settings::Read(eng, *c.setting), c.setting->fallback) << "absent: the default";
    settings::Write(eng, *c.setting, c.chosen);
    // The fallback of -1 tells a missing key from a stored 0, such as the music volume's.
    EXPECT_EQ(eng.services().store.GetInt(c.setting->key, -1), c.chosen);
    EXPECT_EQ(settings::Read(eng, *c.setting), c.chosen);
    EXPECT_FLOAT_EQ(Governed(*c.setting), static_cast<float>(c.chosen)) << "applied at once";
    // For the brightness, which ends at 150, this writes 200 and reads 150.
    settings::Write(eng, *c.setting, c.setting->max + 50);
    EXPECT_EQ(settings::Read(eng, *c.setting), c.setting->max) << "a write past the end is kept at the end";
  }
  // Neither an absent key nor a write past the end counts as an unreadable value.
  EXPECT_TRUE(LogTexts("warning").empty());
}

TEST_F(PlayerSettingsTest, AnUnreadableStoredValueFallsBackWithOneWarning) {
  struct Bad {
    const IntSetting* setting;
    std::function<void(KeyValueStore&, const char*)> store;
  };
  // A value is unreadable when it is a string where an integer belongs, or an integer out of
  // range, such as 2 for a switch. Unlike a write past the end, a stored 500 is not pulled to the
  // nearest end but gives the default.
  const Bad cases[] = {
      {&settings::kMasterVolume, [](KeyValueStore& s, const char* k) { s.SetString(k, "loud"); }},
      {&settings::kFieldOfView, [](KeyValueStore& s, const char* k) { s.SetInt(k, 500); }},
      {&settings::kMouseSensitivity, [](KeyValueStore& s, const char* k) { s.SetInt(k, -3); }},
      {&settings::kInvertY, [](KeyValueStore& s, const char* k) { s.SetInt(k, 2); }},
      {&settings::kFullscreen, [](KeyValueStore& s, const char* k) { s.SetString(k, "true"); }},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.setting->key);
    // Leaves only this case's warnings to be counted below.
    trace->Clear();
    c.store(eng.services().store, c.setting->key);
    EXPECT_EQ(settings::Read(eng, *c.setting), c.setting->fallback);
    // The second read is deliberate: it must give the default again without warning again.
    EXPECT_EQ(settings::Read(eng, *c.setting), c.setting->fallback);
    const auto warnings = LogTexts("warning");
    ASSERT_EQ(warnings.size(), 1u) << "one warning, not one a read";
    EXPECT_NE(warnings[0].find(c.setting->key), std::string::npos) << warnings[0];
  }
}

// What a player who never opened the settings sees, written out rather than read from the
// settings' table: a 60 degree vertical view, 0.12 degrees of turn a mouse pixel, the look not
// inverted.
TEST_F(PlayerSettingsTest, ANewPlayerGetsTheDefaultView) {
  // Wrong values first, so that the defaults can only have come from ApplyToPlayer.
  camera->fieldOfViewDegrees = 1;
  player->lookDegreesPerPixel = 1;
  player->invertY = true;
  settings::ApplyToPlayer(eng, *player);
  EXPECT_FLOAT_EQ(camera->fieldOfViewDegrees, 60);
  EXPECT_FLOAT_EQ(player->lookDegreesPerPixel, 0.12f);
  EXPECT_FALSE(player->invertY);
}

TEST_F(PlayerSettingsTest, SeeingWellIsAppliedAtStartAndBrightnessAndScaleKeepToTheirRanges) {
  // Stored directly and not through Write, so nothing is applied before ApplyAtStart.
  eng.services().store.SetInt(settings::kBrightness.key, 70);
  eng.services().store.SetInt(settings::kUiScale.key, 200);
  eng.services().store.SetInt(settings::kReducedMotion.key, 1);
  eng.services().store.SetInt(settings::kHighContrast.key, 1);
  settings::ApplyAtStart(eng);
  EXPECT_TRUE(renderer.highContrast());
  EXPECT_FLOAT_EQ(renderer.brightness(), 0.7f);
  EXPECT_FLOAT_EQ(eng.uiScale, 2.0f);
  EXPECT_TRUE(renderer.reducedMotion());
  EXPECT_TRUE(settings::ReducedMotion(eng));
  // The limit holds for the applied value too: 10 becomes 75 and a scale of 0.75, and 400 below
  // becomes 150 and a brightness of 1.5.
  settings::Write(eng, settings::kUiScale, 10);
  EXPECT_FLOAT_EQ(eng.uiScale, 0.75f) << "75 % at the least";
  settings::Write(eng, settings::kBrightness, 400);
  EXPECT_FLOAT_EQ(renderer.brightness(), 1.5f);
}

TEST_F(PlayerSettingsTest, TheLanguageIsTheStoredOneElseTheSystems) {
  settings::WriteLanguage(eng, "ru");
  EXPECT_EQ(eng.services().store.GetString(settings::kLanguageKey), "ru");
  EXPECT_EQ(CurrentLanguage(), "ru");
  settings::WriteLanguage(eng, "en");
  EXPECT_EQ(CurrentLanguage(), "") << "English chosen over the system's";
  // Put in the store behind WriteLanguage's back, as a code the game has no language for.
  eng.services().store.SetString(settings::kLanguageKey, "tlh");
  EXPECT_EQ(settings::ReadLanguage(eng), "");
  EXPECT_EQ(LogTexts("warning").size(), 1u);
  EXPECT_FALSE(eng.services().store.HasKey(settings::kLanguageKey)) << "the unreadable choice goes";
  settings::WriteLanguage(eng, "ru");
  settings::WriteLanguage(eng, "");
  EXPECT_EQ(CurrentLanguage(), SystemLanguage()) << "none stored: the system's, not the one set before";
  // The language belongs to the process and not to this engine, so it is put back for the tests
  // that follow.
  SetLanguage("");
}

TEST_F(PlayerSettingsTest, QualityIsTheRenderersPresetStoredByName) {
  EXPECT_FALSE(settings::ReadQuality(eng).has_value()) << "absent: the renderer keeps its own";
  settings::WriteQuality(eng, Quality::High);
  EXPECT_EQ(eng.services().store.GetString(kQualitySettingKey), "high");
  EXPECT_EQ(renderer.quality(), Quality::High);
  // Moved off High without the setting knowing, so that the return to High can only come from the
  // store.
  renderer.SetQuality(Quality::Medium);
  settings::ApplyAtStart(eng);
  EXPECT_EQ(renderer.quality(), Quality::High) << "read at start";

  eng.services().store.SetString(kQualitySettingKey, "ultra");
  // Low differs from the High applied before, so a preset wrongly set again would show.
  renderer.SetQuality(Quality::Low);
  settings::ApplyAtStart(eng);
  EXPECT_EQ(renderer.quality(), Quality::Low) << "an unknown name leaves the preset alone";
  EXPECT_FALSE(settings::ReadQuality(eng).has_value());
  // The bad name was met by both ApplyAtStart and ReadQuality, yet warned of once.
  EXPECT_EQ(LogTexts("warning").size(), 1u);
}

TEST_F(PlayerSettingsTest, StoredSettingsAreAppliedAtStartAndToANewPlayer) {
  eng.services().store.SetInt(settings::kMasterVolume.key, 30);
  eng.services().store.SetInt(settings::kFullscreen.key, 1);
  eng.services().store.SetInt(settings::kFieldOfView.key, 75);
  eng.services().store.SetInt(settings::kInvertY.key, 1);
  settings::ApplyAtStart(eng);
  EXPECT_FLOAT_EQ(eng.audio().masterVolume(), 0.3f);
  EXPECT_TRUE(window.fullscreen());
  // A player made after the start, as a new level makes one; its view and look come from the
  // ApplyToPlayer call below.
  GameObject& body = eng.CreateObject("NextLevelPlayer");
  Camera& lens = eng.CreateObject("View", &body).AddComponent<Camera>();
  FirstPersonController& next = body.AddComponent<FirstPersonController>();
  settings::ApplyToPlayer(eng, next);
  EXPECT_FLOAT_EQ(lens.fieldOfViewDegrees, 75);
  EXPECT_TRUE(next.invertY);
}

}  // namespace
}  // namespace engine::testing_engine
