// Level 2 played by its walkthrough with sound through SDL's file audio driver: the recording
// holds the gameplay music untouched and, on top of it, the tap of the first interaction.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "audio/AudioOutput.h"
#include "audio/MixModel.h"
#include "support/TraceEvents.h"

namespace audio_test {
namespace {

using Clock = std::chrono::steady_clock;

// The level's first frames play a button click; it has ended by then.
constexpr double kOpeningClickSeconds = 0.2;
// A sound starts with the next buffer the mixer fills, so two sounds may land a buffer closer.
constexpr double kBufferSlack = 2.0 * engine::OpenAlAudioDevice::kBufferFrames / engine::OpenAlAudioDevice::kSampleRate;

using testing_support::Saw;

TEST(LevelSound, GameplayMusicAndTheInteractTapReachTheSoundCard) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitized build cannot keep a level to real time; the plain build checks it";
#endif
  AudioOutput output;
  testing_support::TempFolder data;
  const ClipSet clips;
  std::ostringstream out;
  double quietUntil = 1.0;  // game seconds after the music's start with no effect starting
  double layersAt = 1e9;    // when the world's own sounds came up
  double tapAt = 0;
  {
    GameApp app(ParseCommandLine(
                    {"--headless", "--audio", "--autoplay", "2", "--data-dir", data.Path().string(), "--seed", "1"}),
                out, engine::Trace::InMemory());
    engine::Trace& trace = app.trace();
    // Boot and menus at full speed; level 2 open as if the first levels were done.
    while (app.engine().time().time < 5) app.Step();
    app.records().gameData.LevelCompleted = 2;
    app.records().gameData.TotalStars = 6;
    // The loading screen in real time: what the menu left sounding plays out on the sound card's
    // clock, as a player hears it, before the level's music starts.
    std::optional<Clock::time_point> paced;
    while (!Saw(trace, "music", "clip", clips.gamePlay.name)) {
      ASSERT_FALSE(app.engine().quitRequested()) << out.str();
      app.Step();
      if (!paced && Saw(trace, "scene", "name", "Loading")) paced = Clock::now();
      if (paced) std::this_thread::sleep_until(*paced += std::chrono::microseconds(16667));
    }
    const std::size_t before = trace.Events().size();
    const double musicAt = app.engine().time().unscaledTime;
    // The level in real time, as the sound card plays it, until a little after the first tap.
    auto next = Clock::now();
    const auto limit = next + std::chrono::seconds(30);
    std::optional<Clock::time_point> tapped;
    while (!tapped || Clock::now() < *tapped + std::chrono::milliseconds(700)) {
      ASSERT_LT(Clock::now(), limit) << "no tap in level 2: " << out.str();
      app.Step();
      if (!tapped && Saw(trace, "effect", "clip", clips.interact.name)) tapped = Clock::now();
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
    const auto events = trace.Events();
    for (std::size_t i = before; i < events.size(); ++i) {
      const double after = events[i]["rt"].get<double>() - musicAt;
      // His breath and the house's sound come up a moment after the hand-over; from then on the
      // sound is more than the clip set's, so the exact checks stop there.
      if (events[i]["ev"] == "layer" && events[i]["action"] == "play") layersAt = std::min(layersAt, after);
      if (events[i]["ev"] != "effect") continue;
      if (after > kOpeningClickSeconds) quietUntil = std::min(quietUntil, after);
      if (events[i]["clip"] == clips.interact.name) tapAt = after;
    }
    quietUntil = std::min(quietUntil, layersAt);
  }  // the run ends; the recording is complete

  const Samples recording = output.Left();
  const Samples music = LoadClip(clips.gamePlay.name).left;
  // Between the click that opens the level and the next effect the recording is the music itself,
  // sample for sample. Frames keep to real time or fall behind it, so game seconds are at most
  // as many seconds of sound, give or take the mixer's buffers.
  const auto start = FindExact(recording, music, kOpeningClickSeconds, quietUntil - kBufferSlack);
  ASSERT_TRUE(start.has_value()) << "the gameplay music is in the recording";
  const Samples level(recording.begin() + static_cast<std::ptrdiff_t>(*start),
                      recording.begin() + static_cast<std::ptrdiff_t>(EndOfSound(recording)));
  ASSERT_LT(level.size(), music.size());
  const Samples effectsOnly = Without(level, 0, music);
  // The tap stands out of what else sounds then, near its moment.
  const Samples tap = LoadClip(clips.interact.name).left;
  const auto from = static_cast<std::size_t>(std::max(0.0, tapAt - 0.5) * 44100);
  ASSERT_LT(from, effectsOnly.size());
  const Samples near(effectsOnly.begin() + static_cast<std::ptrdiff_t>(from),
                     effectsOnly.begin() + static_cast<std::ptrdiff_t>(std::min(effectsOnly.size(), from + 2 * 44100)));
  const auto found = FindCorrelated(near, tap, 4);
  ASSERT_TRUE(found.has_value());
  EXPECT_GT(found->correlation, 0.8) << "the interact tap is in the sound";
  EXPECT_TRUE(output.warnings.empty());
}

}  // namespace
}  // namespace audio_test
