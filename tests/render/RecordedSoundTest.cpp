// A rendered run paced to real time, with SDL's file audio driver as the sound card: the sound it
// leaves holds the gameplay music and the interact effect at the moments the trace and frame
// times say they played. The long recording of scripts/record-level2.sh goes through the same check.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "audio/RecordingCheck.h"
#include "render/RenderedRun.h"

namespace {

using namespace render_test;

// A sanitized build draws through the software renderer several times slower than a plain one:
// on a small machine its frames cannot keep to the clock, so its sound has gaps no player would
// hear. The plain build's suite checks real time.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kKeepsRealTime = false;
#else
constexpr bool kKeepsRealTime = true;
#endif

TEST_F(RenderedRun, RealTimeLevel2HoldsTheMusicAndTheTapWhereTheTraceSays) {
  if (!kKeepsRealTime) GTEST_SKIP() << "a sanitized build cannot draw in real time";
  FinishFirstTwoLevels();
  const std::filesystem::path sound = game_.Scratch() / "level2.raw";
  const std::filesystem::path frameTimes = game_.Scratch() / "frame-times.txt";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", sound.c_str(), 1);
  const e2e::RunResult run = Play(
      "wait 10.5\n"
      "click Canvas/MainPanel/PlayButton\n"
      "wait 1\n" +
          IntoLevel(2) +
          "walk Levels/Level2/Star/Star0\n"
          "frames 6\n"
          "walk PlayerEnv/Doors/MainDoor/Knob\n"
          "look PlayerEnv/Doors/MainDoor/Knob\n"
          "wait 1\n"
          "tap\n"
          "wait 2\n"
          "quit\n",
      {"--realtime", "--frame-times", frameTimes.string(), "--trace", game_.traceFile().string()});
  ASSERT_FALSE(run.timedOut);
  ASSERT_TRUE(run.exited);
  ASSERT_EQ(run.status, 0) << run.err;
  // Paced to the clock, the run took at least as long as the game time it played.
  double wallSeconds = 0;
  std::ifstream times(frameTimes);
  for (double ms = 0; times >> ms;) wallSeconds += ms / 1000;
  ASSERT_FALSE(run.trace.empty());
  EXPECT_GE(wallSeconds, run.trace.back()["rt"].get<double>() - 0.1);

  const audio_test::RecordingVerdict verdict = audio_test::CheckRecordingFiles(sound, game_.traceFile(), frameTimes);
  EXPECT_TRUE(verdict.holds()) << verdict.Report();
  EXPECT_EQ(verdict.interacts.size(), 1u) << verdict.Report();
}

// scripts/record-level2.sh names its output folder in HIDEAWAY_RECORDING, and sets
// HIDEAWAY_RECORDING_SILENT when the run had music, effects and ambience at 0.
TEST(RecordedSound, TheRecordingNamedByTheEnvironment) {
  const char* folder = std::getenv("HIDEAWAY_RECORDING");
  if (!folder || !*folder) GTEST_SKIP() << "HIDEAWAY_RECORDING names no recorded run";
  const std::filesystem::path dir(folder);
  const audio_test::RecordingVerdict verdict =
      audio_test::CheckRecordingFiles(dir / "level2.raw", dir / "trace.jsonl", dir / "frame-times.txt");
  std::cout << verdict.Report();
  const char* silent = std::getenv("HIDEAWAY_RECORDING_SILENT");
  if (silent && std::string(silent) == "1") {
    // Nothing of the game is heard with its sliders down.
    EXPECT_LT(verdict.peakDbfs, -60.0);
    return;
  }
  EXPECT_TRUE(verdict.holds());
  // Level 2 has him walk by: his steps are in the sound, louder the nearer he was, and near him
  // they stand out of everything else.
  EXPECT_TRUE(verdict.stepsLouderNearer());
  EXPECT_TRUE(verdict.stepsCarry());
  EXPECT_LE(verdict.peakDbfs, -1.0) << "the master's limiter keeps 1 dB of headroom";
}

}  // namespace
