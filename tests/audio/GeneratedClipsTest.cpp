// The clips the build generates: one per clip of the scenes, mono, of the length the game counts
// on, each at its kind's loudness (measured here again, on the decoded files), music that loops
// without a seam and reaches small speakers, effects that start and end in silence.

#include <gtest/gtest.h>

#include <ebur128.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "audio/Pcm.h"
#include "platform/audio/openal/OpenAlAudioDevice.h"
#include "scenes/ClipLoudness.h"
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

struct Loudness {
  double lufs = -70;
  double truePeakDb = -100;
};

// As the generator measures: one 400 ms block at least.
Loudness Measure(const Samples& samples, int rate) {
  ebur128_state* meter = ebur128_init(1, static_cast<unsigned long>(rate), EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
  std::vector<float> f(samples.begin(), samples.end());
  for (float& v : f) v /= 32768.0f;
  const auto shortest = static_cast<std::size_t>(clip_loudness::kShortestMeasureSeconds * rate) + 1;
  if (f.size() < shortest) f.resize(shortest, 0.0f);
  ebur128_add_frames_float(meter, f.data(), f.size());
  Loudness l;
  double peak = 0;
  ebur128_loudness_global(meter, &l.lufs);
  ebur128_true_peak(meter, 0, &peak);
  l.truePeakDb = 20 * std::log10(std::max(peak, 1e-9));
  ebur128_destroy(&meter);
  return l;
}

TEST(GeneratedClips, EachClipIsThereMonoWithItsLength) {
  const ClipSet clips;
  for (const Expected& e : kClips) {
    const engine::AudioClip& expected = clips.*e.clip;
    SCOPED_TRACE(expected.name);
    const Clip clip = LoadClip(expected.name);
    EXPECT_EQ(clip.sampleRate, engine::OpenAlAudioDevice::kSampleRate) << "played without resampling";
    EXPECT_EQ(clip.channels, 1) << "every clip is a mono sound";
    EXPECT_EQ(clip.left.size(), static_cast<std::size_t>(std::lround(expected.lengthSeconds * clip.sampleRate)));
  }
}

// The generator's table names each clip's kind; the files themselves are measured here.
TEST(GeneratedClips, EveryClipMeetsItsKindsLoudnessTargetOrIsHeldByItsPeak) {
  std::ifstream table(std::filesystem::path(HIDEAWAY_SOUND_DIR) / "loudness.tsv");
  ASSERT_TRUE(table.good());
  std::string line;
  std::getline(table, line);  // the header
  std::map<std::string, double> targetOfKind;
  for (const auto& t : clip_loudness::kTargets) targetOfKind[t.name] = t.lufs;
  int clips = 0;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string name, kind;
    std::getline(fields, name, '\t');
    std::getline(fields, kind, '\t');
    SCOPED_TRACE(name + " (" + kind + ")");
    ASSERT_TRUE(targetOfKind.count(kind));
    const Clip clip = LoadClip(name);
    const Loudness l = Measure(clip.left, clip.sampleRate);
    EXPECT_LE(l.truePeakDb, clip_loudness::kClipTruePeakDb + 1.5) << "headroom kept through the encoding";
    const bool heldByPeak = l.truePeakDb > clip_loudness::kClipTruePeakDb - 0.6;
    if (heldByPeak) {
      EXPECT_LT(l.lufs, targetOfKind[kind] + 1.0);
    } else {
      EXPECT_NEAR(l.lufs, targetOfKind[kind], 1.0);
    }
    ++clips;
  }
  EXPECT_EQ(clips, static_cast<int>((sizeof(ClipSet) + sizeof(WorldClipSet)) / sizeof(engine::AudioClip)));
}

// Through a small speaker's high-pass (second order at 200 Hz) the gameplay music keeps most of
// its loudness.
TEST(GeneratedClips, TheGameplayMusicReachesASmallSpeaker) {
  const Clip clip = LoadClip(ClipSet{}.gamePlay.name);
  const double w = std::tan(3.14159265358979 * 200.0 / clip.sampleRate), q = 1 / std::sqrt(2.0);
  const double n = 1 / (1 + w / q + w * w);
  const double b0 = n, b1 = -2 * n, b2 = n, a1 = 2 * (w * w - 1) * n, a2 = (1 - w / q + w * w) * n;
  Samples high;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (std::int16_t s : clip.left) {
    const double y = b0 * s + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = s, y2 = y1, y1 = y;
    high.push_back(static_cast<std::int16_t>(std::clamp(y, -32768.0, 32767.0)));
  }
  const double full = Measure(clip.left, clip.sampleRate).lufs, small = Measure(high, clip.sampleRate).lufs;
  EXPECT_GT(small, full - 6.0) << "full " << full << " LUFS, through the high-pass " << small;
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
      EXPECT_GT(Peak(ending), kFullScale / 100) << "the music runs to the end of the loop";
    } else {
      // Made silent at both ends; the codec's rounding leaves at most a whisper there, no click.
      EXPECT_LE(std::abs(samples.front()), kFullScale / 50);
      EXPECT_LE(std::abs(samples.back()), kFullScale / 50);
    }
  }
}

}  // namespace
}  // namespace audio_test
