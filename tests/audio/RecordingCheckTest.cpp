// The recording check on made-up runs: the gameplay music from a frame's moment on, with the tap
// mixed in where the trace puts it, holds; a tap missing, far from its moment, or music that is
// not the gameplay music does not. His steps carry when they stand out of the music, and not
// when the sound lacks them, whatever the trace says.

#include <gtest/gtest.h>

#include <cmath>

#include "audio/RecordingCheck.h"
#include "platform/audio/openal/OpenAlAudioDevice.h"
#include "scenes/Content.h"

namespace audio_test {
namespace {

using Json = nlohmann::ordered_json;
constexpr int kSamplesPerSecond = engine::OpenAlAudioDevice::kSampleRate;

struct Case {
  const char* what;
  std::optional<double> tapInSound;  // seconds after the music's start; none: no tap mixed in
  const char* musicClip;             // the clip laid down from the music's start
  bool holds;
};

TEST(RecordingCheck, ExplainsTheSoundByTheTraceAndTheFrameTimes) {
  const ClipSet clips;
  // 10 s of 1/60 s frames; the music starts at frame 60 (1 s), the tap at frame 360 (6 s).
  const std::vector<double> frameMs(600, 1000.0 / 60);
  const std::vector<Json> trace{
      {{"f", 60}, {"ev", "music"}, {"clip", clips.gamePlay.name}, {"action", "play"}},
      {{"f", 360}, {"ev", "effect"}, {"clip", clips.interact.name}},
  };
  const Case cases[] = {
      {"the tap on time", 5.0, "gameplay_music", true},
      {"the tap a little late, as a mixer buffer makes it", 5.05, "gameplay_music", true},
      {"no tap", std::nullopt, "gameplay_music", false},
      {"the tap 2 s early", 3.0, "gameplay_music", false},
      {"the menu music instead", 5.0, "main_menu_music", false},
  };
  const Samples tap = LoadClip(clips.interact.name).left;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The sound card started 0.4 s before the first frame.
    const std::size_t musicStart = static_cast<std::size_t>(1.4 * kSamplesPerSecond);
    Samples recording(musicStart, 0);
    const Samples music = LoadClip(c.musicClip).left;
    recording.insert(recording.end(), music.begin(), music.begin() + 10 * kSamplesPerSecond);
    if (c.tapInSound) {
      const auto at = musicStart + static_cast<std::size_t>(*c.tapInSound * kSamplesPerSecond);
      for (std::size_t i = 0; i < tap.size(); ++i)
        recording[at + i] = static_cast<std::int16_t>(recording[at + i] + tap[i]);
    }
    const RecordingVerdict verdict = CheckRecording(recording, recording, trace, frameMs);
    EXPECT_EQ(verdict.holds(), c.holds) << verdict.Report();
  }
}

TEST(RecordingCheck, MeasuresHisStepsInTheSoundItself) {
  const ClipSet clips;
  const WorldClipSet world;
  const std::vector<double> frameMs(900, 1000.0 / 60);
  std::vector<Json> trace{
      {{"f", 60}, {"ev", "music"}, {"clip", clips.gamePlay.name}, {"action", "play"}},
      {{"f", 360}, {"ev", "effect"}, {"clip", clips.interact.name}},
  };
  // Eight steps from 7 s on, 0.6 s apart, played at a little above and below their pitch.
  struct Played {
    double seconds;
    std::size_t variant;
    double pitch;
  };
  std::vector<Played> steps;
  for (int i = 0; i < 8; ++i) {
    const Played p{6.0 + 0.6 * i, static_cast<std::size_t>(i) % WorldClipSet::kEnemyStepVariants, i % 2 ? 1.04 : 0.97};
    steps.push_back(p);
    trace.push_back({{"f", 60 + static_cast<int>(std::lround(p.seconds * 60))},
                     {"ev", "effect"},
                     {"clip", world.EnemySteps(p.variant)->name},
                     {"distance", 5.0},
                     {"gain", 0.5},
                     {"pitch", p.pitch}});
  }
  const Samples tap = LoadClip(clips.interact.name).left;
  const Samples music = LoadClip(clips.gamePlay.name).left;
  const auto musicStart = static_cast<std::size_t>(1.4 * kSamplesPerSecond);
  for (const bool withSteps : {true, false}) {
    SCOPED_TRACE(withSteps ? "the steps in the sound" : "the steps taken out of the sound");
    Samples left(musicStart, 0);
    left.insert(left.end(), music.begin(), music.begin() + 14 * kSamplesPerSecond);
    const auto add = [&](Samples& into, const Samples& clip, std::size_t at, double gain, double pitch) {
      for (std::size_t n = 0;; ++n) {
        const auto i = static_cast<std::size_t>(static_cast<double>(n) * pitch);
        if (i >= clip.size() || at + n >= into.size()) break;
        into[at + n] = static_cast<std::int16_t>(into[at + n] + std::lround(gain * clip[i]));
      }
    };
    add(left, tap, musicStart + 5 * kSamplesPerSecond, 1.0, 1.0);
    // With him near, the music is ducked as the game ducks it.
    const auto duckFrom = musicStart + static_cast<std::size_t>(5.5 * kSamplesPerSecond);
    for (std::size_t n = duckFrom; n < left.size(); ++n)
      left[n] = static_cast<std::int16_t>(std::lround(left[n] * 0.355));
    Samples right = left;
    if (withSteps)
      for (const Played& p : steps) {
        const Samples clip = LoadClip(world.EnemySteps(p.variant)->name).left;
        const auto at = musicStart + static_cast<std::size_t>(p.seconds * kSamplesPerSecond);
        add(left, clip, at, 0.9, p.pitch);  // a little to the left
        add(right, clip, at, 0.6, p.pitch);
      }
    const RecordingVerdict verdict = CheckRecording(left, right, trace, frameMs);
    EXPECT_TRUE(verdict.holds()) << verdict.Report();
    EXPECT_EQ(verdict.steps.size(), steps.size());
    EXPECT_EQ(verdict.stepsCarry(), withSteps) << verdict.Report();
  }
}

}  // namespace
}  // namespace audio_test
