// The SDL2_mixer device, with SDL's file audio driver for a sound card: what it writes is checked
// against the clips themselves, so the music and each effect are found sample for sample.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/MixModel.h"
#include "audio/MixerOutput.h"
#include "scenes/Content.h"

namespace audio_test {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A source id names one voice: Play and Stop with the same id act on the same sound, while
// one-shots under an id leave its voice alone.
constexpr engine::AudioDevice::SourceId kMusic = 1, kEffects = 2, kOther = 3;

TEST(MixerAudioDevice, WritesTheLoopingMusicWithOverlappingEffectsMixedIn) {
  MixerOutput output;
  const ClipSet clips;
  auto device = output.Open();
  ASSERT_NE(device, nullptr);
  // Full volume matters here: the music must reach the file unscaled, or subtracting the clip
  // below would leave a residue that no effect explains.
  device->Play(kMusic, clips.gamePlay, true, 1.0f);
  Let(200ms);
  // Half volume is 64 of the mixer's 128, which is why the expected effects are built with
  // AtVolume(..., 64).
  device->PlayOneShot(kEffects, clips.interact, 0.5f);
  device->PlayOneShot(kEffects, clips.buttonClick, 0.5f);
  EXPECT_TRUE(device->IsPlaying(kMusic)) << "one-shots sound beside the voice";
  EXPECT_TRUE(Eventually([&] { return device->ActiveOneShots() == 0; })) << "one-shots end on their own";
  EXPECT_TRUE(device->IsPlaying(kMusic));
  Let(100ms);
  device->Stop(kMusic);
  EXPECT_FALSE(device->IsPlaying(kMusic));
  Let(100ms);
  // This has to come before output.Left(), which reads the file from disk.
  device.reset();  // closes the output file

  const Samples out = output.Left();
  const Samples music = LoadClip(clips.gamePlay.name).left;
  // The clip may open with silence, so its own first sound is subtracted: if the output is first
  // heard at sample 1030 and the clip at 30, the music began at 1000.
  const std::size_t start = FirstSound(out) - FirstSound(music);
  const std::size_t end = EndOfSound(out);
  ASSERT_GT(end - start, music.size() / 100) << "the music was heard";
  // The music is subtracted as a single pass from its first sample, so the stretch heard must be
  // shorter than one loop.
  ASSERT_LT(end - start, music.size()) << "and stopped before its loop came round";
  // What is left once the music is taken away is the two effects at half volume, and nothing else.
  const Samples heard(out.begin() + static_cast<std::ptrdiff_t>(start), out.begin() + static_cast<std::ptrdiff_t>(end));
  // Onsets come back in the order the effects are listed, not by time, so index 0 is the interact
  // effect and 1 the click.
  const auto onsets = Explain(Without(heard, 0, music), {AtVolume(LoadClip(clips.interact.name).left, 64),
                                                         AtVolume(LoadClip(clips.buttonClick.name).left, 64)});
  ASSERT_TRUE(onsets.has_value()) << "the output is the music plus the interact and click effects";
  EXPECT_GT((*onsets)[0], 0u) << "the tap came after the music had started";
  EXPECT_TRUE(output.warnings.empty());
}

TEST(MixerAudioDevice, VoicesReplaceEndAndStopWhileOneShotsTakeMoreChannels) {
  MixerOutput output;
  const ClipSet clips;
  auto device = output.Open();
  ASSERT_NE(device, nullptr);

  // Eventually gives up after five seconds, so the clip played here has to be shorter than that.
  device->Play(kMusic, clips.levelFailed, false, 1.0f);
  EXPECT_TRUE(device->IsPlaying(kMusic));
  EXPECT_TRUE(Eventually([&] { return !device->IsPlaying(kMusic); })) << "a clip played once ends";

  device->Play(kMusic, clips.mainMenu, true, 1.0f);
  device->Play(kMusic, clips.gamePlay, true, 0.8f);  // replaces the menu music on the same voice
  device->Play(kOther, clips.mainMenu, true, 0.2f);
  EXPECT_EQ(device->ActiveOneShots(), 0);
  device->Stop(kMusic);
  EXPECT_FALSE(device->IsPlaying(kMusic));
  EXPECT_TRUE(device->IsPlaying(kOther)) << "stopping one voice leaves the others";

  constexpr int kMany = 40;  // more than the mixer starts with
  // All of these start without a wait between them, so the count below is read while the first is
  // still sounding.
  for (int i = 0; i < kMany; ++i) device->PlayOneShot(kEffects, clips.starCollect, 0.1f);
  EXPECT_EQ(device->ActiveOneShots(), kMany);
  EXPECT_TRUE(device->IsPlaying(kOther)) << "no one-shot takes a voice's channel";
  EXPECT_TRUE(Eventually([&] { return device->ActiveOneShots() == 0; }));
  EXPECT_TRUE(device->IsPlaying(kOther));
  EXPECT_TRUE(output.warnings.empty());
}

TEST(MixerAudioDevice, AMissingClipIsReportedOnceAndPlaysNothing) {
  MixerOutput output;
  const ClipSet clips;
  auto device = output.Open();
  ASSERT_NE(device, nullptr);
  const engine::AudioClip missing{"no_such_clip", 1.0};
  device->Play(kMusic, clips.mainMenu, true, 1.0f);
  device->PlayOneShot(kEffects, missing, 1.0f);
  device->PlayOneShot(kEffects, missing, 1.0f);
  EXPECT_EQ(device->ActiveOneShots(), 0);
  device->Play(kMusic, missing, true, 1.0f);
  EXPECT_FALSE(device->IsPlaying(kMusic)) << "the voice gives up what it played";
  // Three plays of the missing clip, two as one-shots and one on a voice, must leave exactly one
  // warning.
  EXPECT_THAT(output.warnings, ElementsAre(HasSubstr("no_such_clip")));

  std::string error;
  // The first device is still alive at this point, and that is what makes the second Open return
  // null and fill in the error.
  EXPECT_EQ(engine::MixerAudioDevice::Open(
                HIDEAWAY_SOUND_DIR, [](std::string_view) {}, error),
            nullptr);
  EXPECT_THAT(error, HasSubstr("another mixer audio device is open"));
}

}  // namespace
}  // namespace audio_test
