// The sound player: one lazily made instance, the stored master flag, and the two switches.

#include <gtest/gtest.h>

#include "platform/store/KeyValueStore.h"
#include "sound/AudioClipsSource.h"
#include "sound/SoundManager.h"
#include "support/GameHarness.h"

namespace {

TEST(SoundManager, FirstUseCreatesOnePlayerThatSurvivesSceneLoads) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.Frames(1);
  // The boot screen opens on the menu music, so the player is made there.
  const auto atBoot = game.engine().FindObjectsOfType<SoundManager>();
  ASSERT_EQ(atBoot.size(), 1u);
  EXPECT_TRUE(atBoot.front()->musicSource()->isPlaying());
  SoundManager* first = SoundManager::instance(game.engine());
  ASSERT_EQ(first, atBoot.front());
  EXPECT_EQ(first->gameObject().name, "(singleton) SoundManager");
  EXPECT_EQ(SoundManager::instance(game.engine()), first);
  game.ToMainMenu();
  EXPECT_EQ(SoundManager::instance(game.engine()), first);
  EXPECT_EQ(game.engine().FindObjectsOfType<SoundManager>().size(), 1u);
}

TEST(SoundManager, MasterFlagComesFromTheStore) {
  struct Case {
    const char* stored;  // nullptr: key absent
    bool enabled;
  };
  // Only the word false turns sounds off, with case and surrounding spaces ignored. An absent key
  // or any other text, such as "off", leaves them on.
  for (const Case c :
       {Case{nullptr, true}, Case{"False", false}, Case{" false ", false}, Case{"TRUE", true}, Case{"off", true}}) {
    TempFolder folder;
    {
      // The inner block closes this store before the game opens the same file, so the value is in
      // place when the game starts.
      engine::Trace trace;
      engine::DebugLog log(trace, false);
      engine::KeyValueStore store(folder.Path() / "progress.sqlite", trace, log);
      if (c.stored) store.SetString(SoundManager::Storage_KEY, c.stored);
    }
    GameHarness game(folder.Path());
    game.ToMainMenu();
    SoundManager* sounds = SoundManager::instance(game.engine());
    EXPECT_EQ(sounds->EnableSounds(), c.enabled) << (c.stored ? c.stored : "(absent)");
    EXPECT_EQ(sounds->musicSource()->isPlaying(), c.enabled) << "the menu music plays only with the flag on";
    EXPECT_TRUE(sounds->musicSource()->enabled()) << "the stored flag leaves the sources enabled";
  }
}

TEST(SoundManager, PlaybackRules) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.ToMainMenu();
  SoundManager& sounds = *SoundManager::instance(game.engine());
  const AudioClipsSource& clips = *AudioClipsSource::Instance;
  game.trace().Clear();

  // Stopping with any clip stops whatever music plays.
  sounds.PlayBackgroundMusic(clips.GamePlayClip);
  sounds.StopBackgroundMusic(clips.MainMenuClip);
  EXPECT_FALSE(sounds.musicSource()->isPlaying());

  // One-shots overlap.
  sounds.PlayEffect(clips.GenericButtonClick);
  sounds.PlayEffect(clips.StarsCollect);
  EXPECT_EQ(game.engine().audio().ActiveOneShots(), 2);

  // A missing clip does nothing; music off keeps effects.
  sounds.PlayEffect(nullptr);
  sounds.PlayBackgroundMusic(nullptr);
  sounds.SetMusicEnabled(false);
  sounds.PlayBackgroundMusic(clips.MainMenuClip);
  EXPECT_FALSE(sounds.musicSource()->isPlaying());
  sounds.PlayEffect(clips.GenericButtonClick);
  EXPECT_EQ(game.Events("effect").size(), 3u);

  // Turning music back on brings back nothing that was not playing, but the next track plays.
  sounds.SetMusicEnabled(true);
  EXPECT_FALSE(sounds.musicSource()->isPlaying());
  sounds.PlayBackgroundMusic(clips.MainMenuClip);
  EXPECT_TRUE(sounds.musicSource()->isPlaying());

  // The master flag silences everything.
  sounds.SetEnableSounds(false);
  sounds.PlayEffect(clips.GenericButtonClick);
  EXPECT_EQ(game.Events("effect").size(), 3u);

  // The volumes are the mix's sliders, kept in range.
  sounds.SetEffectsVolume(-1);
  EXPECT_FLOAT_EQ(game.engine().audio().mix().slider(engine::VolumeControl::Effects), 0);
  sounds.SetMusicVolume(5);
  EXPECT_FLOAT_EQ(game.engine().audio().mix().slider(engine::VolumeControl::Music), 1);
}

TEST(SoundManager, NoPlayerIsMadeAgainAfterTheApplicationEnded) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.ToMainMenu();
  game.engine().Shutdown();
  // Once the application has ended, `instance` returns null and logs a warning instead of creating
  // a player, so callers this late must expect null.
  EXPECT_EQ(SoundManager::instance(game.engine()), nullptr);
  bool warned = false;
  for (const auto& e : game.Events("log"))
    warned |= e["text"].get<std::string>().find("already destroyed on application quit") != std::string::npos;
  EXPECT_TRUE(warned);
}

}  // namespace
