// The OpenAL Soft device, with SDL's file audio driver for a sound card: what it writes is checked
// against the clips themselves. Flat sounds at full gain reach the speakers untouched, so the
// music is found sample for sample; the mix's buses and the master's limiter act on the output.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "audio/AudioOutput.h"
#include "audio/MixModel.h"
#include "platform/audio/ClipFile.h"
#include "platform/audio/PeakLimiter.h"
#include "scenes/Content.h"

namespace audio_test {
namespace {

using namespace std::chrono_literals;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Play puts a voice on kMusic or kOther, while kEffects only fires one-shots, so the tests can
// tell the two kinds of sound apart.
constexpr engine::AudioDevice::SourceId kMusic = 1, kEffects = 2, kOther = 3;

// Sets only gain and bus and leaves the rest of the voicing at its defaults. At gain 1 the samples
// can be compared exactly; lower gains are checked by correlation.
engine::Voicing Flat(float gain, engine::Bus bus = engine::Bus::Interface) {
  engine::Voicing v;
  v.gain = gain;
  v.bus = bus;
  return v;
}

TEST(OpenAlAudioDevice, WritesTheLoopingMusicUntouchedWithOverlappingEffectsMixedIn) {
  AudioOutput output;
  const ClipSet clips;
  auto device = output.Open();
  ASSERT_NE(device, nullptr);
  device->Play(kMusic, clips.gamePlay, true, Flat(1.0f, engine::Bus::Music));
  Let(300ms);
  device->PlayOneShot(kEffects, clips.interact, Flat(0.5f));
  Let(200ms);
  device->PlayOneShot(kEffects, clips.buttonClick, Flat(0.5f));
  EXPECT_TRUE(device->IsPlaying(kMusic)) << "one-shots sound beside the voice";
  EXPECT_TRUE(Eventually([&] { return device->ActiveOneShots() == 0; })) << "one-shots end on their own";
  EXPECT_TRUE(device->IsPlaying(kMusic));
  Let(100ms);
  device->Stop(kMusic);
  EXPECT_FALSE(device->IsPlaying(kMusic));
  Let(100ms);
  device.reset();  // closes the output file

  // Read only after the device is gone, since the recording is complete once its file is closed.
  const Samples out = output.Left();
  const Samples music = LoadClip(clips.gamePlay.name).left;
  // The sound card runs before Play is called, so the recording opens with silence that has to be
  // skipped.
  const std::size_t begin = FirstSound(out);
  ASSERT_LT(begin, out.size());
  // Before the effects the output is the music itself, sample for sample.
  const auto start = FindExact(Samples(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end()), music, 0.05, 0.2);
  // The window compared, 0.05 to 0.2 seconds into the music, ends before the first effect, which
  // is played 300 ms after the music.
  ASSERT_TRUE(start.has_value()) << "the music reaches the speakers untouched";
  // The search ran on a copy that starts at begin, so its result is shifted back to an index into
  // the whole recording.
  const std::size_t at = begin + *start;
  const Samples heard(out.begin() + static_cast<std::ptrdiff_t>(at),
                      out.begin() + static_cast<std::ptrdiff_t>(EndOfSound(out)));
  // Without takes the music out once, from its first sample. Had the loop come round, the second
  // pass would stay in the remainder and pass for an effect.
  ASSERT_LT(heard.size(), music.size()) << "and stopped before its loop came round";
  const Samples effects = Without(heard, 0, music);
  // A stride of 2 tries every other offset first, then the neighbours of the best one, so an odd
  // onset is still found.
  const auto tap = FindCorrelated(effects, LoadClip(clips.interact.name).left, 2);
  ASSERT_TRUE(tap.has_value());
  EXPECT_GT(tap->correlation, 0.9) << "the tap is in the sound";
  EXPECT_NEAR(tap->level, 0.5, 0.05) << "at the gain it was played at";
  EXPECT_TRUE(output.warnings.empty());
}

// The music is streamed from its file: played, it takes a few buffers, not the whole track, and
// loops back to its start sample for sample (the offline device renders on this thread, as the
// mixer would).
TEST(OpenAlAudioDevice, StreamsTheMusicAndLoopsItWithoutASeam) {
  const ClipSet clips;
  std::string error;
  auto device = engine::OpenAlAudioDevice::OpenOffline(
      HIDEAWAY_SOUND_DIR, [](std::string_view) {}, error);
  ASSERT_NE(device, nullptr) << error;
  const WorldClipSet world;
  device->Play(kMusic, world.chaseMusic, true, Flat(1.0f, engine::Bus::Music));
  EXPECT_TRUE(device->IsPlaying(kMusic));
  const Samples music = LoadClip(world.chaseMusic.name).left;
  // Each frame would take one mono and two stereo samples of two bytes, six bytes in all. For a
  // track of 441,000 frames that is 2,646,000 bytes, and the device must hold less than 264,600.
  const std::size_t wholeTrack = music.size() * 3 * sizeof(std::int16_t);  // mono and stereo copies
  EXPECT_LT(device->clipBytes(), wholeTrack / 10) << "not loaded whole";

  // Past the loop's end, in the sound card's own pieces.
  const std::size_t frames = music.size() + music.size() / 8;
  // Stereo needs two samples a frame. The spare buffer gives the last Render room, as it writes a
  // full buffer even when fewer frames are wanted.
  std::vector<std::int16_t> out((frames + engine::OpenAlAudioDevice::kBufferFrames) * 2);
  for (std::size_t done = 0; done < frames; done += engine::OpenAlAudioDevice::kBufferFrames)
    device->Render(out.data() + done * 2, engine::OpenAlAudioDevice::kBufferFrames);
  EXPECT_TRUE(device->IsPlaying(kMusic));
  Samples left(frames);
  // Left and right samples alternate, so the even indices are the left channel.
  for (std::size_t i = 0; i < frames; ++i) left[i] = out[2 * i];
  const auto found = FindExact(left, music, 0.05, 0.2);
  ASSERT_TRUE(found.has_value());
  const std::size_t begin = *found;
  // The rendering is an eighth longer than the track. A start within that eighth leaves more than
  // one full pass to compare, so the check below does cross the seam.
  ASSERT_LT(begin, music.size() / 8);
  std::size_t differing = 0;
  // The remainder wraps the index: the frame music.size() after begin is compared with the track's
  // first sample again. Differences are counted, so a broken loop gives one failure with its
  // extent instead of one per sample.
  for (std::size_t i = begin; i < frames; ++i)
    if (left[i] != music[(i - begin) % music.size()]) ++differing;
  EXPECT_EQ(differing, 0u) << "the track and its loop's seam reach the speakers untouched";

  device->Stop(kMusic);
  EXPECT_FALSE(device->IsPlaying(kMusic));
  device->PlayOneShot(kEffects, clips.interact, Flat(0.5f));
  EXPECT_GT(device->clipBytes(), 0u) << "short clips are loaded whole";
}

TEST(OpenAlAudioDevice, VoicesReplaceEndAndStopWhileOneShotsTakeMoreSources) {
  AudioOutput output;
  const ClipSet clips;
  auto device = output.Open();
  ASSERT_NE(device, nullptr);

  // Not looped, so the voice has to fall silent without a call to Stop.
  device->Play(kMusic, clips.levelFailed, false, Flat(1.0f));
  EXPECT_TRUE(device->IsPlaying(kMusic));
  EXPECT_TRUE(Eventually([&] { return !device->IsPlaying(kMusic); })) << "a clip played once ends";

  device->Play(kMusic, clips.mainMenu, true, Flat(1.0f, engine::Bus::Music));
  device->Play(kMusic, clips.gamePlay, true, Flat(0.8f, engine::Bus::Music));  // replaces it on the same voice
  device->Play(kOther, clips.mainMenu, true, Flat(0.2f, engine::Bus::Music));
  // Three voices have been started by now, and none of them may count as a one-shot.
  EXPECT_EQ(device->ActiveOneShots(), 0);
  // One Stop has to silence the voice although two clips were played on it, which shows that the
  // second replaced the first.
  device->Stop(kMusic);
  EXPECT_FALSE(device->IsPlaying(kMusic));
  EXPECT_TRUE(device->IsPlaying(kOther)) << "stopping one voice leaves the others";

  constexpr int kMany = 40;
  for (int i = 0; i < kMany; ++i) device->PlayOneShot(kEffects, clips.starCollect, Flat(0.1f));
  // Counted straight after the loop, while the first shots are still sounding.
  EXPECT_EQ(device->ActiveOneShots(), kMany);
  EXPECT_TRUE(device->IsPlaying(kOther)) << "no one-shot takes a voice's source";
  // Advance belongs inside the polled condition: the sources of finished shots are handed back
  // there, so the count is read after it.
  EXPECT_TRUE(Eventually([&] {
    device->Advance(0.01);  // finished one-shots give their sources back
    return device->ActiveOneShots() == 0;
  }));
  EXPECT_TRUE(device->IsPlaying(kOther));
  EXPECT_TRUE(output.warnings.empty());
}

TEST(OpenAlAudioDevice, AMissingClipIsReportedOnceAndPlaysNothing) {
  AudioOutput output;
  const ClipSet clips;
  auto device = output.Open();
  ASSERT_NE(device, nullptr);
  const engine::AudioClip missing{"no_such_clip", 1.0};
  // The voice is given a real clip first, so that the later Play of the missing one has something
  // to silence.
  device->Play(kMusic, clips.mainMenu, true, Flat(1.0f));
  device->PlayOneShot(kEffects, missing, Flat(1.0f));
  device->PlayOneShot(kEffects, missing, Flat(1.0f));
  EXPECT_EQ(device->ActiveOneShots(), 0);
  device->Play(kMusic, missing, true, Flat(1.0f));
  EXPECT_FALSE(device->IsPlaying(kMusic)) << "the voice gives up what it played";
  // ElementsAre with one matcher demands exactly one warning, although the missing clip was asked
  // for three times, as one-shot and as voice.
  EXPECT_THAT(output.warnings, ElementsAre(HasSubstr("no_such_clip")));

  std::string error;
  // The first device is still held here, which is what makes this second Open fail. Releasing it
  // earlier would take away the case being tested.
  EXPECT_EQ(engine::OpenAlAudioDevice::Open(
                HIDEAWAY_SOUND_DIR, [](std::string_view) {}, error),
            nullptr);
  EXPECT_THAT(error, HasSubstr("another audio device is open"));
}

// A clip whose file was cut short (a copy that stopped) is said once, naming the file, and plays
// nothing; the sounds beside it play on.
TEST(OpenAlAudioDevice, AClipCutShortIsReportedOnceByItsFileAndTheOthersPlay) {
  const ClipSet clips;
  testing_support::TempFolder folder;
  // Both clips are copied but only the menu music is cut below, so the tap stays whole as the
  // sound that must still play.
  for (const engine::AudioClip* clip : {&clips.mainMenu, &clips.interact})
    std::filesystem::copy_file(engine::ClipPath(HIDEAWAY_SOUND_DIR, clip->name),
                               engine::ClipPath(folder.Path(), clip->name));
  const std::filesystem::path cut = engine::ClipPath(folder.Path(), clips.mainMenu.name);
  // Multiplied before dividing: a file of 900,000 bytes keeps 600,000.
  std::filesystem::resize_file(cut, std::filesystem::file_size(cut) * 2 / 3);

  AudioOutput output;
  auto device = output.Open(folder.Path());
  ASSERT_NE(device, nullptr);
  device->Play(kMusic, clips.mainMenu, true, Flat(1.0f));
  EXPECT_FALSE(device->IsPlaying(kMusic));
  // Asked for a second time to show that the same fault adds no second warning.
  device->Play(kMusic, clips.mainMenu, true, Flat(1.0f));
  device->Play(kOther, clips.interact, true, Flat(1.0f));
  EXPECT_TRUE(device->IsPlaying(kOther));
  EXPECT_THAT(output.warnings, ElementsAre(AllOf(HasSubstr(cut.string()), HasSubstr("cut short"))));
}

// Each slider silences its own buses in the output, and only those.
TEST(OpenAlAudioDevice, EachSliderReachesTheSoundOnItsBuses) {
  AudioOutput output;
  const ClipSet clips;
  auto device = output.Open();
  ASSERT_NE(device, nullptr);
  // Both sliders go to zero before their sounds start, so no sample of either gets into the
  // recording.
  device->SetSlider(engine::VolumeControl::Music, 0);
  device->SetSlider(engine::VolumeControl::Ambience, 0);
  device->Play(kMusic, clips.gamePlay, true, Flat(1.0f, engine::Bus::Music));
  device->Play(kOther, clips.mainMenu, true, Flat(1.0f, engine::Bus::Ambience));
  Let(300ms);
  device->SetSlider(engine::VolumeControl::Effects, 0.5f);
  // Played on the threat bus to show that the effects slider reaches beyond the bus it is named
  // after.
  device->PlayOneShot(kEffects, clips.interact, Flat(1.0f, engine::Bus::Threat));
  EXPECT_TRUE(Eventually([&] { return device->ActiveOneShots() == 0; }));
  Let(100ms);
  device.reset();
  const Samples out = output.Left();
  const Samples tap = LoadClip(clips.interact.name).left;
  const auto found = FindCorrelated(out, tap, 2);
  ASSERT_TRUE(found.has_value());
  // Music or ambience leaking through would add energy the tap doesn't explain and pull the
  // correlation down.
  EXPECT_GT(found->correlation, 0.99) << "nothing but the threat's tap sounds";
  // Half way on the slider is -15 dB, a gain of about 0.178, so a slider that acted linearly would
  // give 0.5 and fail.
  EXPECT_NEAR(found->level, engine::AudioMix::SliderGain(0.5f), 0.02) << "at the effects slider's gain";
}

TEST(OpenAlAudioDevice, TheLimiterHoldsAHotMixUnderTheCeiling) {
  AudioOutput output;
  const ClipSet clips;
  auto device = output.Open();
  ASSERT_NE(device, nullptr);
  Let(100ms);
  // Twelve copies of one clip at full gain, started together, add up far beyond what a single shot
  // reaches.
  for (int i = 0; i < 12; ++i) device->PlayOneShot(kEffects, clips.gunFire, Flat(1.0f, engine::Bus::Effects));
  EXPECT_TRUE(Eventually([&] { return device->ActiveOneShots() == 0; }));
  Let(100ms);
  device.reset();
  const Samples out = output.Left();
  // Turns decibels into a 16-bit sample value: 1 dB under full scale is 32768 times 0.891, about
  // 29,204.
  const double ceiling = 32768 * std::pow(10.0, engine::PeakLimiter::kCeilingDb / 20.0);
  // Without this lower bound a silent or far too quiet recording would pass the ceiling check as
  // well.
  EXPECT_GT(Peak(out), ceiling * 0.8) << "the mix is hot: twelve shots at once";
  EXPECT_LE(Peak(out), ceiling) << "and held 1 dB under full scale";
}

}  // namespace
}  // namespace audio_test
