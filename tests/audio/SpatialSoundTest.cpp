// Sound placed in space: the gain falls with the distance to the listener, the pan follows the
// direction across it, a headless run keeps the same play state as a flat source, and the mixer
// writes a panned one-shot louder on its side while a centred one stays exact.

#include <cstring>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "audio/MixModel.h"
#include "audio/MixerOutput.h"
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

TEST(Spatial, GainFallsWithDistanceToSilenceAtTheFarEnd) {
  const Listener ear{{0, 1.7f, 0}, {1, 0, 0}};
  // The near distance, up to which the gain stays full, and the far one, from which it is zero.
  const Rolloff rolloff{1.5f, 30.0f};
  EXPECT_FLOAT_EQ(Place(ear, {0, 1.7f, 1}, rolloff).gain, 1.0f) << "full within the near distance";
  float previous = 1.0f;
  // The distances must stay in rising order, since each gain is compared with the one before it.
  for (float d : {2.0f, 3.0f, 6.0f, 12.0f, 20.0f, 25.0f, 29.0f}) {
    const float gain = Place(ear, {0, 1.7f, d}, rolloff).gain;
    EXPECT_LT(gain, previous) << d << " m";
    previous = gain;
  }
  EXPECT_NEAR(Place(ear, {0, 1.7f, 3}, rolloff).gain, 0.5f, 1e-4f) << "half at twice the near distance";
  // Near distance over distance would still give 1.5 / 30 = 0.05 here, so the exact zero shows
  // that the gain is brought all the way down by the far end.
  EXPECT_EQ(Place(ear, {0, 1.7f, 30}, rolloff).gain, 0.0f);
  EXPECT_EQ(Place(ear, {0, 1.7f, 80}, rolloff).gain, 0.0f);
}

TEST(Spatial, PanFollowsTheDirectionAcrossTheListener) {
  const Rolloff rolloff;
  // The second vector points to the listener's right: a sound along it pans towards 1, one against
  // it towards -1.
  const Listener facingNorth{{0, 0, 0}, {1, 0, 0}};
  EXPECT_GT(Place(facingNorth, {5, 0, 0}, rolloff).pan, 0.5f) << "to the right";
  EXPECT_LT(Place(facingNorth, {-5, 0, 0}, rolloff).pan, -0.5f) << "to the left";
  EXPECT_NEAR(Place(facingNorth, {0, 0, 5}, rolloff).pan, 0.0f, 1e-4f) << "ahead";
  // Straight up is at right angles to the listener's right, so height alone must not move a sound
  // sideways.
  EXPECT_NEAR(Place(facingNorth, {0, 4, 0}, rolloff).pan, 0.0f, 1e-4f) << "overhead";
  const Listener turnedRound{{0, 0, 0}, {-1, 0, 0}};
  EXPECT_LT(Place(turnedRound, {5, 0, 0}, rolloff).pan, -0.5f) << "turned round, the same place is on the left";
  // Equal power: the centre leaves a sound as it is, a side is full on its own ear.
  EXPECT_EQ(engine::PanGains(0), glm::vec2(1, 1));
  // In the pair of gains x is the left ear and y the right, so a pan of 1 is full on y and silent
  // on x.
  EXPECT_FLOAT_EQ(engine::PanGains(1).y, 1.0f);
  EXPECT_NEAR(engine::PanGains(1).x, 0.0f, 1e-6f);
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
  // The speaker is moved before Play, so the mix read right after it already has to reflect the
  // place 4 m to the right.
  speaker.transform().localPosition = {4, 1.7f, 0};
  placed.Play();
  flat.Play();
  // The voice is looked up by the address of its AudioSource, which serves as its source id.
  const auto right = device().VoiceMix(reinterpret_cast<engine::AudioDevice::SourceId>(&placed));
  EXPECT_GT(right.pan, 0.5f);
  EXPECT_LT(right.volume, 1.0f);
  speaker.transform().localPosition = {-12, 1.7f, 0};
  // Called by hand so that the new place reaches the device without a frame being run in between.
  placed.UpdatePlacement();
  const auto left = device().VoiceMix(reinterpret_cast<engine::AudioDevice::SourceId>(&placed));
  EXPECT_LT(left.pan, -0.5f);
  EXPECT_LT(left.volume, right.volume) << "farther is quieter";
  placed.occlusion = 0.3f;
  placed.UpdatePlacement();
  // Occlusion multiplies the gain that distance gives, so at an unchanged place the volume is 0.3
  // of the one read before.
  EXPECT_NEAR(device().VoiceMix(reinterpret_cast<engine::AudioDevice::SourceId>(&placed)).volume, left.volume * 0.3f,
              1e-5f)
      << "a wall lets some through";

  // 600 frames are 10 s at 60 a second, well past the 4 s of the clip, so only looping can keep
  // both sources playing.
  Frames(60 * 10);  // past the clip's length: both loop on
  EXPECT_TRUE(placed.isPlaying());
  EXPECT_EQ(placed.isPlaying(), flat.isPlaying());
  placed.Stop();
  flat.Stop();
  EXPECT_EQ(placed.isPlaying(), flat.isPlaying());
}

TEST_F(SpatialSourceTest, APlacedOneShotSaysWhereInTheTraceAndEndsAsAnyOther) {
  auto& source = speaker.AddComponent<engine::AudioSource>([](engine::AudioSource& s) { s.spatial = true; });
  // The place is passed with the call, so the two shots differ in distance, 3 m and 12 m, although
  // the speaker itself never moves.
  source.PlayOneShotAt(step, {0, 1.7f, 3});
  const float near = device().LastOneShot().volume;
  source.PlayOneShotAt(step, {0, 1.7f, 12});
  EXPECT_LT(device().LastOneShot().volume, near);
  // No frame has run since the first shot, so neither has had time to end.
  EXPECT_EQ(device().ActiveOneShots(), 2);
  const auto effects = trace->Events("effect");
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[1]["clip"], "step");
  EXPECT_EQ(effects[1]["at"], (engine::Json{0.0, 1.7, 12.0}));
  // The listener is at the same height and the place straight ahead, so the distance is just the
  // 12 m along z.
  EXPECT_EQ(effects[1]["distance"], 12.0);
  // 30 frames are 0.5 s at 60 a second, just longer than the clip.
  Frames(30);
  EXPECT_EQ(device().ActiveOneShots(), 0) << "ended after the clip's 0.4 s";
}

// The second channel of the file audio driver's output.
audio_test::Samples RightOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A stereo frame is 4 bytes, the left sample and then the right, so frame 3 starts at byte 12
  // and its right sample at 14. A file that cannot be opened gives an empty result here, where
  // ReadRawLeft throws.
  audio_test::Samples right(bytes.size() / 4);
  for (std::size_t i = 0; i < right.size(); ++i) std::memcpy(&right[i], bytes.data() + i * 4 + 2, 2);
  return right;
}

TEST(SpatialMixer, APannedOneShotIsLouderOnItsSideAndACentredOneStaysExact) {
  audio_test::MixerOutput output;
  const WorldClipSet clips;
  auto device = output.Open();
  ASSERT_NE(device, nullptr);
  device->PlayOneShotPanned(1, clips.enemyStep, 1.0f, -0.8f);
  // The panned shot must be over before the centred one starts; if they overlapped, the second
  // would not appear in the file exactly as in its clip.
  EXPECT_TRUE(audio_test::Eventually([&] { return device->ActiveOneShots() == 0; }));
  device->PlayOneShot(2, clips.enemyStep, 1.0f);
  EXPECT_TRUE(audio_test::Eventually([&] { return device->ActiveOneShots() == 0; }));
  audio_test::Let(std::chrono::milliseconds(100));
  // Destroying the device closes the output file, so both channels are read from a finished
  // recording.
  device.reset();

  const audio_test::Samples left = output.Left(), right = RightOf(output.file());
  const audio_test::Samples clip = audio_test::LoadClip(clips.enemyStep.name).left;
  // The onset is taken from the left channel, where the panned shot is loud, and the same offsets
  // cut the right one, so the two peaks cover the same moment.
  const std::size_t first = audio_test::FirstSound(left);
  // Keeps the slices below within the recording.
  ASSERT_LT(first + clip.size(), left.size());
  const audio_test::Samples firstLeft(left.begin() + static_cast<std::ptrdiff_t>(first),
                                      left.begin() + static_cast<std::ptrdiff_t>(first + clip.size()));
  const audio_test::Samples firstRight(right.begin() + static_cast<std::ptrdiff_t>(first),
                                       right.begin() + static_cast<std::ptrdiff_t>(first + clip.size()));
  EXPECT_GT(audio_test::Peak(firstLeft), 3 * audio_test::Peak(firstRight)) << "a source on the left";
  // The centred step comes after: it is in the sound exactly as generated, on both sides.
  const audio_test::Samples rest(left.begin() + static_cast<std::ptrdiff_t>(first + clip.size()), left.end());
  // The search starts after the panned shot, so only the centred one can match. Dividing by the
  // sample rate turns the clip's length into seconds, which makes the window cover the whole clip.
  EXPECT_TRUE(audio_test::FindExact(rest, clip, 0, clip.size() / 44100.0).has_value());
}

}  // namespace
