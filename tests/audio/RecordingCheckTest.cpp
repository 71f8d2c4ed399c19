// The recording check on made-up runs: the gameplay music from a frame's moment on, with the tap
// mixed in where the trace puts it, holds; a tap missing, far from its moment, or music that is
// not the gameplay music does not.

#include <gtest/gtest.h>

#include "audio/RecordingCheck.h"
#include "platform/audio/mixer/MixerAudioDevice.h"
#include "scenes/Content.h"

namespace audio_test {
namespace {

using Json = nlohmann::ordered_json;
constexpr int kSamplesPerSecond = engine::MixerAudioDevice::kSampleRate;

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
    const RecordingVerdict verdict = CheckRecording(recording, trace, frameMs);
    EXPECT_EQ(verdict.holds(), c.holds) << verdict.Report();
  }
}

}  // namespace
}  // namespace audio_test
