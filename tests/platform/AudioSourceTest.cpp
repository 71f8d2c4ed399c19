/*
 * Plays sounds on an AudioSource over simulated frames and checks both its live state and the
 * events it leaves in the trace. The fixture builds one speaker and three clips; a test then plays
 * or stops sound, may step frames, and compares what was traced. Looping clips show up as music
 * with play and stop actions, while one-shots and clips that do not loop show up as effects with
 * their name alone. Events pile up over a test, so a later expectation repeats the earlier ones.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "support/EngineFixture.h"

namespace engine::testing_engine {
namespace {

using ::testing::IsEmpty;

class AudioSourceTest : public EngineFixture {
 protected:
  // The member initialisers below run before this body, so the speaker already exists when the
  // frame passes.
  AudioSourceTest() { Frames(1); }

  // "clip:action" for music lines, "clip" for effect lines.
  std::vector<std::string> Music() const {
    std::vector<std::string> out;
    for (const auto& e : trace->Events("music"))
      out.push_back(e["clip"].get<std::string>() + ":" + e["action"].get<std::string>());
    return out;
  }
  std::vector<std::string> Effects() const {
    std::vector<std::string> out;
    for (const auto& e : trace->Events("effect")) out.push_back(e["clip"].get<std::string>());
    return out;
  }

  // Lengths are in seconds: at 60 frames a second creak ends after 30 frames and thud after 60.
  AudioClip theme{"theme", 30.0};
  AudioClip creak{"creak", 0.5};
  AudioClip thud{"thud", 1.0};
  AudioSource& source = eng.CreateObject("Speaker").AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, LoopingClipReportsPlayAndStopAndKeepsPlaying) {
  source.clip = &theme;
  source.loop = true;
  source.Play();
  // 3600 frames are 60 seconds, twice the length of theme.
  Frames(60 * 60);  // far past the clip's length
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  source.Stop();  // already silent: nothing more to report
  EXPECT_EQ(Music(), (std::vector<std::string>{"theme:play", "theme:stop"}));
  EXPECT_THAT(Effects(), IsEmpty());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndAfterTheirOwnLengths) {
  source.clip = &theme;
  source.loop = true;
  source.Play();
  source.PlayOneShot(creak);
  source.PlayOneShot(thud, 0.5f);
  EXPECT_EQ(eng.audio().ActiveOneShots(), 2);
  EXPECT_TRUE(source.isPlaying());  // one-shots play beside the source's own clip
  Frames(30);
  EXPECT_EQ(eng.audio().ActiveOneShots(), 1);
  Frames(30);
  EXPECT_EQ(eng.audio().ActiveOneShots(), 0);
  EXPECT_EQ(Effects(), (std::vector<std::string>{"creak", "thud"}));
}

TEST_F(AudioSourceTest, DisabledSourceIgnoresPlayAndResumesItsLoopWhenEnabledAgain) {
  source.clip = &theme;
  source.loop = true;
  source.Play();
  source.SetEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  source.PlayOneShot(creak);
  EXPECT_EQ(eng.audio().ActiveOneShots(), 0);
  EXPECT_EQ(Music(), (std::vector<std::string>{"theme:play", "theme:stop"}));
  EXPECT_THAT(Effects(), IsEmpty());

  // Enabling is enough to trace a second theme:play; no Play call follows it.
  source.SetEnabled(true);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(Music(), (std::vector<std::string>{"theme:play", "theme:stop", "theme:play"}));

  // A loop stopped before the source was disabled stays stopped.
  source.Stop();
  source.SetEnabled(false);
  source.SetEnabled(true);
  EXPECT_FALSE(source.isPlaying());
  // The four are play, stop, play and the stop just above; switching the source off and on adds
  // none.
  EXPECT_EQ(Music().size(), 4u);
}

TEST_F(AudioSourceTest, VolumeIsClampedToTheUsableRange) {
  const std::vector<std::pair<float, float>> cases{
      {-0.5f, 0.0f}, {0.0f, 0.0f}, {0.4f, 0.4f}, {1.0f, 1.0f}, {3.0f, 1.0f}};
  for (const auto& [requested, kept] : cases) {
    source.SetVolume(requested);
    EXPECT_EQ(source.volume(), kept) << "requested " << requested;
  }
}

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthInRealFramesWhateverTheTimeScale) {
  for (double scale : {1.0, 0.5, 0.0}) {
    SCOPED_TRACE(scale);
    eng.SetTimeScale(scale);
    AudioClip line{"line", 2.0};
    source.clip = &line;
    source.loop = false;
    source.Play();
    // 119 frames are about 1.98 of the clip's 2 seconds; a scale of 0 stops game time but not this
    // count.
    Frames(119);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);  // real time has reached the clip's end
    EXPECT_FALSE(source.isPlaying());
  }
  EXPECT_EQ(Effects(), (std::vector<std::string>{"line", "line", "line"}));
}

}  // namespace
}  // namespace engine::testing_engine
