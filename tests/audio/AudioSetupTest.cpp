// Which audio device a run gets: the mixer where sound is wanted, the silent device otherwise and
// whenever no sound card opens.

#include <gtest/gtest.h>

#include "app/AudioSetup.h"
#include "audio/AudioOutput.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "support/EngineFixture.h"

namespace audio_test {
namespace {

// Each row runs the whole setup again with its own folder, trace and engine, so the log events
// counted at the end belong to that row alone.
TEST(AudioSetup, PicksTheMixerWhereSoundIsWantedAndFallsBackToSilence) {
  struct Case {
    const char* name;
    bool headless;
    bool audio;
    const char* driver;
    bool mixer;
    std::size_t warnings;
  };
  // The mixer is expected where the run is windowed or asks for audio, and the driver opens. The
  // last row wants sound but names a driver SDL doesn't have, so it ends on the silent device with
  // one warning.
  for (const Case c :
       {Case{"headless", true, false, "disk", false, 0}, Case{"headless with --audio", true, true, "disk", true, 0},
        Case{"windowed", false, false, "disk", true, 0},
        Case{"windowed, no sound card", false, false, "no_such_driver", false, 1}}) {
    SCOPED_TRACE(c.name);
    AudioOutput output;
    ::setenv("SDL_AUDIODRIVER", c.driver, 1);
    testing_support::TempFolder folder;
    auto trace = engine::Trace::InMemory();
    engine::Engine eng(engine::testing_engine::TestConfig(folder.Path()), *trace);
    RunOptions options;
    options.headless = c.headless;
    options.audio = c.audio;
    // SDL reads the driver variable as its audio starts, so it has to be set before this call.
    SetUpAudio(eng, options);
    EXPECT_EQ(dynamic_cast<engine::OpenAlAudioDevice*>(&eng.audio()) != nullptr, c.mixer);
    EXPECT_EQ(dynamic_cast<engine::HeadlessAudioDevice*>(&eng.audio()) != nullptr, !c.mixer);
    const auto logs = trace->Events("log");
    EXPECT_EQ(logs.size(), c.warnings);
    // Rows that expect no warning leave the list empty, and front() needs an element.
    if (!logs.empty()) {
      EXPECT_EQ(logs.front()["level"], "warning");
    }
  }
}

}  // namespace
}  // namespace audio_test
