// Sound placed in space: the gain falls with the distance to the listener, the pan follows the
// direction across it, a headless run keeps the same play state as a flat source, and the mixer
// writes a panned one-shot louder on its side while a centred one stays exact.

#include <vector>

#include <gtest/gtest.h>

#include "audio/AudioOutput.h"
#include "audio/MixModel.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/audio/Spatial.h"
#include "platform/render/Camera.h"
#include "scenes/Content.h"
#include "support/EngineFixture.h"

namespace {

using engine::Listener;
using engine::Place;
using engine::Rolloff;

// The laws themselves, written out: his voice carries (full within 2 m, about 7 dB down at 8 m,
// still there at 25 m) and every placed sound fades out over the last quarter of its range.
TEST(Spatial, TheThreatsDistanceLaw) {
  EXPECT_EQ(engine::rolloffs::kThreat.nearDistance, 2.0f);
  EXPECT_EQ(engine::rolloffs::kThreat.farDistance, 32.0f);
  EXPECT_EQ(engine::kFadeShare, 0.25f);
  const Listener ear{{0, 1.7f, 0}, {1, 0, 0}};
  struct Case {
    float metres;
    float gain;
  };
  for (const Case c : {Case{0.5f, 1.0f}, Case{2, 1.0f}, Case{4, 0.7143f}, Case{8, 0.4545f}, Case{16, 0.2632f},
                       Case{24, 0.1852f}, Case{28, 0.0860f}, Case{32, 0.0f}, Case{80, 0.0f}}) {
    EXPECT_NEAR(Place(ear, {0, 1.7f, c.metres}, engine::rolloffs::kThreat).gain, c.gain, 1e-3f) << c.metres << " m";
  }
  // A rolloff factor of 1 is the plain inverse distance: half at twice the near distance.
  EXPECT_NEAR(Place(ear, {0, 1.7f, 3}, Rolloff{1.5f, 30.0f, 1.0f}).gain, 0.5f, 1e-4f);
}

TEST(Spatial, ThePanLaw) {
  const Listener facingNorth{{0, 0, 0}, {1, 0, 0}};
  const Listener turnedRound{{0, 0, 0}, {-1, 0, 0}};
  struct Case {
    const char* what;
    Listener ear;
    glm::vec3 source;
    float pan;
  };
  for (const Case& c :
       {Case{"to the right", facingNorth, {5, 0, 0}, 0.8f}, Case{"to the left", facingNorth, {-5, 0, 0}, -0.8f},
        Case{"ahead", facingNorth, {0, 0, 5}, 0.0f}, Case{"overhead", facingNorth, {0, 4, 0}, 0.0f},
        Case{"ahead and right", facingNorth, {3, 0, 3}, 0.5657f},
        Case{"behind and right", facingNorth, {3, 0, -3}, 0.5657f},
        Case{"turned round, the same place is on the left", turnedRound, {5, 0, 0}, -0.8f}}) {
    EXPECT_NEAR(Place(c.ear, c.source, {}).pan, c.pan, 1e-3f) << c.what;
  }
  // Equal power, raised: the centre leaves a sound as it is, a side is full on its own ear.
  EXPECT_EQ(engine::PanGains(0), glm::vec2(1, 1));
  EXPECT_NEAR(engine::PanGains(0.8f).x, 0.2212f, 1e-3f);
  EXPECT_FLOAT_EQ(engine::PanGains(0.8f).y, 1.0f);
  EXPECT_NEAR(engine::PanGains(1).x, 0.0f, 1e-6f);
  // Where a placed sound is for the listener: x to the right, z ahead.
  const glm::vec3 at = Place(facingNorth, {-2, 1, 3}, {}).at;
  EXPECT_NEAR(at.x, -2, 1e-5f);
  EXPECT_NEAR(at.y, 1, 1e-5f);
  EXPECT_NEAR(at.z, 3, 1e-5f);
}

// A scene with a camera at ear height as the listener and a speaker object for each test to move.
// The members declared below are built before the constructor's body runs, so the body can already
// use the camera.
class SpatialSourceTest : public engine::testing_engine::EngineFixture {
 protected:
  SpatialSourceTest() {
    camera.transform().localPosition = {0, 1.7f, 0};
    camera.AddComponent<engine::Camera>();
    Frames(1);
  }
  // The cast is to a reference, so it throws std::bad_cast if the engine runs on any other device.
  engine::HeadlessAudioDevice& device() { return dynamic_cast<engine::HeadlessAudioDevice&>(eng.audio()); }

  engine::GameObject& camera = eng.CreateObject("Camera");
  engine::GameObject& speaker = eng.CreateObject("Speaker");
  // The number is the clip's length in seconds, by which the headless device decides when a sound
  // has ended.
  engine::AudioClip step{"step", 0.4};
  engine::AudioClip breath{"breath", 4.0};
};

TEST_F(SpatialSourceTest, AVoiceFollowsItsObjectAndPlaysAsAFlatOneWould) {
  auto& placed = speaker.AddComponent<engine::AudioSource>([&](engine::AudioSource& s) {
    s.spatial = true;
    s.clip = &breath;
    s.loop = true;
  });
  auto& flat = eng.CreateObject("Flat").AddComponent<engine::AudioSource>([&](engine::AudioSource& s) {
    s.clip = &breath;
    s.loop = true;
  });
  speaker.transform().localPosition = {4, 1.7f, 0};
  placed.Play();
  flat.Play();
  const auto right = device().VoiceMix(reinterpret_cast<engine::AudioDevice::SourceId>(&placed));
  EXPECT_GT(right.pan, 0.5f);
  EXPECT_LT(right.volume, 1.0f);
  speaker.transform().localPosition = {-12, 1.7f, 0};
  placed.UpdatePlacement();
  const auto left = device().VoiceMix(reinterpret_cast<engine::AudioDevice::SourceId>(&placed));
  EXPECT_LT(left.pan, -0.5f);
  EXPECT_LT(left.volume, right.volume) << "farther is quieter";
  // A wall fades in over a few frames, in gain and in the highs, and fades out the same way.
  placed.occlusion = 0.3f;
  const auto id = reinterpret_cast<engine::AudioDevice::SourceId>(&placed);
  std::vector<float> heard;
  for (int frame = 0; frame < 12; ++frame) {
    Frames(1);
    placed.UpdatePlacement();
    heard.push_back(device().VoiceMix(id).volume);
  }
  EXPECT_GT(heard.front(), left.volume * 0.8f) << "not stepped";
  for (std::size_t i = 1; i < heard.size(); ++i) EXPECT_LE(heard[i], heard[i - 1] + 1e-6f);
  EXPECT_NEAR(heard.back(), left.volume * 0.3f, 1e-5f) << "a wall lets some through once faded in";
  EXPECT_NEAR(device().VoiceMix(id).highs, 0.09f, 1e-5f) << "and fewer of the highs";
  placed.occlusion = 1;
  Frames(1);
  placed.UpdatePlacement();
  EXPECT_LT(device().VoiceMix(id).volume, left.volume * 0.7f) << "the wall goes as gradually";

  Frames(60 * 10);  // past the clip's length: both loop on
  EXPECT_TRUE(placed.isPlaying());
  EXPECT_EQ(placed.isPlaying(), flat.isPlaying());
  placed.Stop();
  flat.Stop();
  EXPECT_EQ(placed.isPlaying(), flat.isPlaying());
}

TEST_F(SpatialSourceTest, APlacedOneShotSaysWhereInTheTraceAndEndsAsAnyOther) {
  auto& source = speaker.AddComponent<engine::AudioSource>([](engine::AudioSource& s) { s.spatial = true; });
  source.PlayOneShotAt(step, {0, 1.7f, 3});
  const float near = device().LastOneShot().volume;
  source.PlayOneShotAt(step, {0, 1.7f, 12});
  EXPECT_LT(device().LastOneShot().volume, near);
  EXPECT_EQ(device().ActiveOneShots(), 2);
  const auto effects = trace->Events("effect");
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[1]["clip"], "step");
  EXPECT_EQ(effects[1]["at"], (engine::Json{0.0, 1.7, 12.0}));
  EXPECT_EQ(effects[1]["distance"], 12.0);
  EXPECT_NEAR(effects[1]["gain"].get<double>(), device().LastOneShot().volume, 1e-3) << "the gain as heard";
  Frames(30);
  EXPECT_EQ(device().ActiveOneShots(), 0) << "ended after the clip's 0.4 s";
}

TEST(SpatialMixer, APlacedOneShotIsLouderOnItsSideAndAFlatOneStaysExact) {
  audio_test::AudioOutput output;
  const WorldClipSet clips;
  auto device = output.Open();
  ASSERT_NE(device, nullptr);
  engine::Voicing placed;
  placed.gain = 0.5f;  // under the limiter's ceiling, so the flat step after it is untouched
  placed.placed = true;
  placed.at = {-3, 0, 0.5f};
  device->PlayOneShot(1, clips.enemyStep, placed);
  EXPECT_TRUE(audio_test::Eventually([&] { return device->ActiveOneShots() == 0; }));
  device->PlayOneShot(2, clips.enemyStep, engine::Voicing{});
  EXPECT_TRUE(audio_test::Eventually([&] { return device->ActiveOneShots() == 0; }));
  audio_test::Let(std::chrono::milliseconds(100));
  device.reset();

  const audio_test::Samples left = output.Left(), right = output.Right();
  const audio_test::Samples clip = audio_test::LoadClip(clips.enemyStep.name).left;
  const std::size_t first = audio_test::FirstSound(left);
  ASSERT_LT(first + clip.size(), left.size());
  const audio_test::Samples firstLeft(left.begin() + static_cast<std::ptrdiff_t>(first),
                                      left.begin() + static_cast<std::ptrdiff_t>(first + clip.size()));
  const audio_test::Samples firstRight(right.begin() + static_cast<std::ptrdiff_t>(first),
                                       right.begin() + static_cast<std::ptrdiff_t>(first + clip.size()));
  EXPECT_GT(audio_test::Peak(firstLeft), 2 * audio_test::Peak(firstRight)) << "a source on the left";
  // The flat step comes after: it is in the sound exactly as generated, on both sides.
  const audio_test::Samples rest(left.begin() + static_cast<std::ptrdiff_t>(first + clip.size()), left.end());
  const audio_test::Samples restRight(right.begin() + static_cast<std::ptrdiff_t>(first + clip.size()), right.end());
  EXPECT_TRUE(audio_test::FindExact(rest, clip, 0, clip.size() / 44100.0).has_value());
  EXPECT_TRUE(audio_test::FindExact(restRight, clip, 0, clip.size() / 44100.0).has_value());
}

}  // namespace
