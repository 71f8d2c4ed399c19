// Level 2 played headless by its walkthrough, on the headless device: every world source sits on
// its bus and each slider reaches every source on its buses; the threat ducks the music while he
// is near; with captions on, his breath is written on screen with where it comes from and traced.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "core/PlayerSettings.h"
#include "level/EnemySounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/core/Services.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"
#include "support/TraceEvents.h"

namespace audio_test {
namespace {

using testing_support::Saw;

// Level 2 from a fresh data folder, stepped until his breath has come up.
class LevelTwo {
 public:
  // The body runs after all three members are built, so a test receives a level that has already
  // been stepped. It carries no assertion of its own about the breath; a test that depends on it
  // checks the trace again.
  explicit LevelTwo(bool captions)
      : app_(ParseCommandLine({"--headless", "--autoplay", "2", "--data-dir", data_.Path().string(), "--seed", "1"}),
             out_, engine::Trace::InMemory()) {
    // Written before the first step, so the whole run plays with the chosen caption setting.
    app_.engine().services().store.SetInt(settings::kCaptions.key, captions ? 1 : 0);
    while (app_.engine().time().time < 5) app_.Step();
    // A fresh data folder holds no progress, so it is put in by hand to let the autoplay enter
    // level 2.
    app_.records().gameData.LevelCompleted = 2;
    app_.records().gameData.TotalStars = 6;
    // Stops at the first trace event for the breath clip, or after 7200 steps, so a breath that
    // never comes cannot hang the test.
    for (int i = 0; i < 60 * 120 && !Saw(app_.trace(), "layer", "clip", WorldClipSet{}.enemyBreath.name); ++i)
      app_.Step();
  }
  GameApp& app() { return app_; }
  engine::Engine& engine() { return app_.engine(); }
  // The cast is to a reference, so any other device type throws std::bad_cast instead of yielding
  // null.
  engine::HeadlessAudioDevice& device() { return dynamic_cast<engine::HeadlessAudioDevice&>(engine().audio()); }
  // The device is asked by source id, and that id is the source's own address.
  float Heard(const engine::AudioSource& s) {
    return device().VoiceMix(reinterpret_cast<engine::AudioDevice::SourceId>(&s)).volume;
  }

 private:
  // Members are built in declaration order: app_ takes the folder's path and the stream in its
  // constructor, so both must stay above it.
  testing_support::TempFolder data_;
  std::ostringstream out_;
  GameApp app_;
};

TEST(WorldMix, EverySliderReachesEachWorldSourceOnItsBuses) {
  LevelTwo level(false);
  ASSERT_TRUE(Saw(level.app().trace(), "layer", "clip", WorldClipSet{}.enemyBreath.name)) << "his breath came up";
  std::map<std::string, engine::Bus> expected{
      {"(AudioSource)Enemy", engine::Bus::Threat},      {"(AudioSource)Heartbeat", engine::Bus::Threat},
      {"(AudioSource)Chase", engine::Bus::Music},       {"(AudioSource)Feet", engine::Bus::Effects},
      {"(AudioSource)Ambience", engine::Bus::Ambience}, {"(AudioSource)AmbienceOut", engine::Bus::Ambience},
      {"(AudioSource)BG", engine::Bus::Music},          {"(AudioSource)FG", engine::Bus::Interface}};
  std::vector<engine::AudioSource*> sounding;
  for (engine::AudioSource* s : level.engine().FindObjectsOfType<engine::AudioSource>()) {
    SCOPED_TRACE(s->label);
    // This guards the lookup below: operator[] would insert a default bus for an unknown label.
    ASSERT_TRUE(expected.count(s->label)) << "every source of the level is known here";
    EXPECT_EQ(s->bus, expected[s->label]);
    // Only sources heard now are kept. A silent one would pass the zero check without proving
    // anything and fail the check that it stays audible.
    if (s->isPlaying() && level.Heard(*s) > 0) sounding.push_back(s);
  }
  ASSERT_GE(sounding.size(), 3u) << "the music, his breath and the house at least";
  struct Slider {
    const IntSetting* setting;
    std::vector<engine::Bus> buses;
  };
  // An empty bus list stands for every bus, which is how the master slider is expected to silence
  // all the sources.
  for (const Slider& slider :
       {Slider{&settings::kMusicVolume, {engine::Bus::Music}},
        Slider{&settings::kAmbienceVolume, {engine::Bus::Ambience}},
        Slider{&settings::kEffectsVolume, {engine::Bus::Effects, engine::Bus::Threat, engine::Bus::Interface}},
        Slider{&settings::kMasterVolume, {}}}) {
    SCOPED_TRACE(slider.setting->key);
    settings::Write(level.engine(), *slider.setting, 0);
    // The volumes are read only after a frame has run with the new setting.
    level.app().Step();
    for (engine::AudioSource* s : sounding) {
      const bool reached =
          slider.buses.empty() || std::find(slider.buses.begin(), slider.buses.end(), s->bus) != slider.buses.end();
      if (reached) {
        EXPECT_EQ(level.Heard(*s), 0.0f) << s->label;
      } else {
        EXPECT_GT(level.Heard(*s), 0.0f) << s->label;
      }
    }
    // Put back before the next slider is tried, so only one is at zero at a time; the step in the
    // next round applies both changes.
    settings::Write(level.engine(), *slider.setting, 100);
  }
}

TEST(WorldMix, TheThreatDucksTheMusicWhileHeIsNear) {
  LevelTwo level(false);
  const auto* enemy = level.engine().FindObjectsOfType<EnemySounds>().front();
  const engine::Transform* player = enemy->Player;
  ASSERT_NE(player, nullptr);
  // He walks by: the duck follows how near he is, and the music's gain with it.
  bool ducked = false;
  // Ends at the first frame where the music's gain is under 0.6, or after 3600 steps.
  for (int i = 0; i < 60 * 60 && !ducked; ++i) {
    level.app().Step();
    // Measured after the step, hence the small tolerance in the comparison below.
    const float d = glm::distance(enemy->transform().position(), player->position());
    // Set during the frame, from where he stood before this frame's move.
    EXPECT_NEAR(level.engine().audio().mix().threat(), EnemySounds::Presence(d), 0.01f);
    ducked = level.engine().audio().mix().BusGain(engine::Bus::Music) < 0.6f;
  }
  EXPECT_TRUE(ducked) << "the music gave way as he came near";
  // The duck must leave the threat's own bus at full gain.
  EXPECT_EQ(level.engine().audio().mix().BusGain(engine::Bus::Threat), 1.0f);
}

TEST(WorldMix, CaptionsWriteHisBreathOnScreenWithItsDirectionAndTraceIt) {
  // Each setting gets its own level and data folder, so nothing carries over from one run to the
  // other.
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "captions on" : "captions off");
    LevelTwo level(on);
    const auto captions = level.app().trace().Events("caption");
    if (!on) {
      EXPECT_TRUE(captions.empty());
      continue;
    }
    ASSERT_FALSE(captions.empty());
    // The latest event is taken because it is compared below with the line now on screen.
    const std::string text = captions.back()["text"];
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test.
    // For "Breathing, to the left" the prefix is 11 characters and "to the left" remains.
    EXPECT_EQ(text.rfind("Breathing, ", 0), 0u) << text;
    const std::string where = text.substr(std::string("Breathing, ").size());
    EXPECT_TRUE(where == "ahead" || where == "behind" || where == "to the left" || where == "to the right") << where;
    engine::GameObject* line = level.engine().FindByPath("Captions/Bar");
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->activeSelf());
    EXPECT_EQ(line->GetComponentInChildren<engine::Text>()->text, text);
  }
}

}  // namespace
}  // namespace audio_test
