// The clips the build generates: one per clip of the scenes, of the length the game counts on,
// loud enough to hear, never at full scale, and music that loops without a seam.

#include <gtest/gtest.h>

#include <cmath>

#include "audio/Pcm.h"
#include "platform/audio/mixer/MixerAudioDevice.h"
#include "scenes/Content.h"

namespace audio_test {
namespace {

constexpr int kFullScale = 32767;

struct Expected {
  engine::AudioClip ClipSet::*clip;
  bool music;
};

const Expected kClips[] = {
    {&ClipSet::mainMenu, true},      {&ClipSet::gamePlay, true},     {&ClipSet::buttonClick, false},
    {&ClipSet::interact, false},     {&ClipSet::lockClick, false},   {&ClipSet::levelFailed, false},
    {&ClipSet::levelSuccess, false}, {&ClipSet::playerDeath, false}, {&ClipSet::gunFire, false},
    {&ClipSet::starCollect, false},
};

TEST(GeneratedClips, EachClipIsThereInTheDeviceFormatWithItsLengthAndLevel) {
  const ClipSet clips;
  for (const Expected& e : kClips) {
    const engine::AudioClip& expected = clips.*e.clip;
    SCOPED_TRACE(expected.name);
    const Clip clip = LoadClip(expected.name);
    // Loaded as stored: no conversion on the mixer device.
    EXPECT_EQ(clip.sampleRate, engine::MixerAudioDevice::kSampleRate);
    EXPECT_EQ(clip.channels, engine::MixerAudioDevice::kChannels);
    EXPECT_TRUE(clip.signed16);
    EXPECT_EQ(clip.left.size(), static_cast<std::size_t>(std::lround(expected.lengthSeconds * clip.sampleRate)));
    const int peak = Peak(clip.left);
    EXPECT_LT(peak, kFullScale * 0.6) << "headroom for music and effects together";
    EXPECT_GT(peak, kFullScale * 0.3) << "loud enough to hear";
  }
}

TEST(GeneratedClips, MusicLoopsWithoutASeamAndEffectsStartAndEndInSilence) {
  const ClipSet clips;
  for (const Expected& e : kClips) {
    const engine::AudioClip& expected = clips.*e.clip;
    SCOPED_TRACE(expected.name);
    const Samples samples = LoadClip(expected.name).left;
    ASSERT_GT(samples.size(), 2u);
    if (e.music) {
      // Played again from the start, the last sample runs into the first like two ordinary
      // neighbours, and the sound is still going at the end: no gap before the restart.
      const int seam = std::abs(samples.front() - samples.back());
      EXPECT_LE(seam, StepPercentile(samples, 0.99)) << "the loop joins without a click";
      const Samples ending(samples.end() - samples.size() / 128, samples.end());
      EXPECT_GT(Peak(ending), kFullScale / 50) << "the music runs to the end of the loop";
    } else {
      EXPECT_EQ(samples.front(), 0);
      EXPECT_EQ(samples.back(), 0);
    }
  }
}

}  // namespace
}  // namespace audio_test
