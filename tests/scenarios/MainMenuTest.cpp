// The main menu: gifts, daily reward, panels and their hooks, exit, sound switches.

#include <gtest/gtest.h>

#include "platform/core/Services.h"
#include "sound/SoundManager.h"
#include "support/GameHarness.h"
#include "ui/MainMenuHandler.h"

namespace {

// The store keeps the time as an int, so the value has to stay below 2,147,483,647. Even a day
// later, 1,900,086,401, still fits.
constexpr double kNow = 1'900'000'000;  // a fixed UTC time for the daily reward

// The button's interactable state is the only sign used here that a reward can be collected.
bool RewardDue(GameHarness& game) { return game.ButtonAt("Canvas/MainPanel/DailyRewardButton").interactable; }

TEST(MainMenu, FirstRunOffersTheDailyRewardAndCollectingItStoresTheTime) {
  TempFolder folder;
  GameHarness game(folder.Path());
  // The clock is set before the menu opens, because the menu compares it with the stored time when
  // it decides about the reward.
  game.engine().clock.SetTo(kNow);
  game.ToMainMenu();

  EXPECT_FALSE(game.Object("Canvas/Coins200Panel").activeSelf()) << "the boot reset already did the first run";
  EXPECT_EQ(game.TextAt("Canvas/MainPanel/CoinBar/CoinText"), "50");
  EXPECT_FALSE(game.engine().services().store.HasKey("PreviousTime"));
  ASSERT_TRUE(RewardDue(game));

  game.Click("Canvas/MainPanel/DailyRewardButton");
  // The fresh 50 coins plus the reward of 50 make 100.
  EXPECT_EQ(game.gameData().Coins, 100);
  EXPECT_EQ(game.TextAt("Canvas/MainPanel/CoinBar/CoinText"), "100");
  EXPECT_FALSE(RewardDue(game));
  EXPECT_EQ(game.engine().services().store.GetInt("PreviousTime"), static_cast<int>(kNow));
  EXPECT_TRUE(game.Object("Canvas/Coins50Panel").activeSelf());
  // Collecting is a save point: the time and the coins are stored together.
  EXPECT_NE(game.engine().services().store.GetString("GameData").find("\"Coins\":100"), std::string::npos);

  // The gift panel pops in after its 2 s fade, and goes away after the pop and the fade back.
  auto& content = game.Object("Canvas/Coins50Panel/Content").transform();
  // 2.7 s covers the fade of 2 s and the pop after it, so the content has reached its full scale.
  game.Seconds(2.7);
  EXPECT_FLOAT_EQ(content.localScale.x, 1.0f);
  game.Click("Canvas/Coins50Panel/Content/CollectButton");
  // Closing is checked from both sides: the panel is still active at 2.5 s and gone at 2.7 s.
  game.Seconds(2.5);
  EXPECT_TRUE(game.Object("Canvas/Coins50Panel").activeSelf());
  game.Seconds(0.2);
  EXPECT_FALSE(game.Object("Canvas/Coins50Panel").activeSelf());
}

TEST(MainMenu, DailyRewardIsDueOnlyAfterMoreThanADay) {
  struct Case {
    double sinceLast;
    bool due;
  };
  // The cases sit on the edge: exactly 86400 s is not enough, one second more is. A stored time
  // more than a day in the future, as after the clock was set back, makes the reward due as well.
  for (const Case c : {Case{86400, false}, Case{86401, true}, Case{-86401, true}, Case{10, false}}) {
    // Each case gets its own folder, so no stored time carries over from the case before.
    TempFolder folder;
    GameHarness game(folder.Path());
    game.engine().clock.SetTo(kNow);
    game.RunUntil(5);
    // The time is written after the boot has run and before the menu opens, so the menu finds it
    // there. For the case of -86401 it lies a day and a second ahead of the clock.
    game.engine().services().store.SetInt("PreviousTime", static_cast<int>(kNow - c.sinceLast));
    game.ToMainMenu();
    EXPECT_EQ(RewardDue(game), c.due) << c.sinceLast << " s since the last reward";
  }
}

TEST(MainMenu, FirstTimeFlagGrantsTheGiftAndHoldsTheDailyReward) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.engine().clock.SetTo(kNow);
  game.RunUntil(5);
  // The boot has already cleared the flag by now, so it is raised again by hand to make the menu
  // itself handle the first run.
  game.gameData().FirstTime = true;
  game.ToMainMenu();

  EXPECT_FALSE(game.gameData().FirstTime);
  // 50 coins from the boot plus the gift of 200.
  EXPECT_EQ(game.gameData().Coins, 250);
  EXPECT_TRUE(game.Object("Canvas/Coins200Panel").activeSelf());
  // The gift also stamps the reward time, which is why the daily reward is not due although nobody
  // has collected it.
  EXPECT_EQ(game.engine().services().store.GetInt("PreviousTime"), static_cast<int>(kNow));
  EXPECT_FALSE(RewardDue(game));
}

TEST(MainMenu, SettingsPanelAnimatesAndReportsItsScreens) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.ToMainMenu();
  // Clearing the trace leaves only the hooks caused by the clicks below, so the lists can be
  // compared whole.
  game.trace().Clear();

  game.Click("Canvas/MainPanel/SettingsButton");
  EXPECT_EQ(game.Hooks(), std::vector<std::string>{"SettingStart"});
  auto& close = game.Object("Canvas/SettingPanel/Background/CloseButton");
  // The button is still hidden at 2.5 s and visible at 2.7 s, which places the end of the opening
  // between the two.
  game.Seconds(2.5);
  EXPECT_FALSE(close.activeSelf()) << "the close button waits for the panel to open fully";
  game.Seconds(0.2);
  EXPECT_TRUE(close.activeSelf());

  game.Click("Canvas/SettingPanel/Background/CloseButton");
  EXPECT_FALSE(close.activeSelf());
  // 1.9 s and then 0.2 s bracket the fade of 2 s: the panel has to stay active until the fade is
  // over.
  game.Seconds(1.9);
  EXPECT_TRUE(game.Object("Canvas/SettingPanel").activeSelf()) << "the panel fades out before it hides";
  game.Seconds(0.2);
  EXPECT_FALSE(game.Object("Canvas/SettingPanel").activeSelf());
  EXPECT_EQ(game.Hooks(), (std::vector<std::string>{"SettingStart", "MainMenuStart"}));

  // The info panel goes through the same opening and closing, and the hook list keeps growing
  // because the trace is not cleared in between.
  game.Click("Canvas/MainPanel/InfoButton");
  game.Seconds(3);
  game.Click("Canvas/InfoPanel/Background/CloseButton");
  game.Seconds(2.1);
  EXPECT_EQ(game.Hooks(), (std::vector<std::string>{"SettingStart", "MainMenuStart", "InfoStart", "MainMenuStart"}));
}

TEST(MainMenu, ExitAsksFirst) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.ToMainMenu();
  game.trace().Clear();

  game.Click("Canvas/MainPanel/ExitButton");
  EXPECT_TRUE(game.Object("Canvas/ExitPanel").activeSelf());
  game.Click("Canvas/ExitPanel/Box/NoButton");
  EXPECT_FALSE(game.Object("Canvas/ExitPanel").activeSelf());
  // "No" reports the main menu again, so every hook that opened the exit panel is followed by the
  // one for the screen the player returns to.
  EXPECT_EQ(game.Hooks(), (std::vector<std::string>{"ExitStart", "ExitBtnAd", "MainMenuStart"}));
  EXPECT_FALSE(game.engine().quitRequested());

  game.engine().input.PressKey("escape");
  // A key press is only queued as input. The game sees it in the next frame, unlike a click, whose
  // effect is checked at once.
  game.Frames(1);
  EXPECT_TRUE(game.Object("Canvas/ExitPanel").activeSelf()) << "Escape asks to leave too";
  game.Click("Canvas/ExitPanel/Box/YesButton");
  EXPECT_TRUE(game.engine().quitRequested());
}

TEST(MainMenu, PlaySavesAfterAskingForTheLevelSelection) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.ToMainMenu();
  game.trace().Clear();
  game.Click("Canvas/MainPanel/PlayButton");
  // No frame runs between the click and this check, so the save happens within the click. The
  // whole text is compared, which also fixes the order of the fields and the ten star entries.
  EXPECT_EQ(
      game.engine().services().store.GetString("GameData"),
      R"({"LevelCompleted":0,"Coins":50,"TotalScores":0,"TotalStars":0,"LevelStars":[0,0,0,0,0,0,0,0,0,0],"FirstTime":false})");
  EXPECT_EQ(game.Hooks(), std::vector<std::string>{"PlayBtnAd"});
  game.UntilScene("Level", 1);
}

TEST(MainMenu, SoundSwitchesSilenceTheirSourceOnly) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.ToMainMenu();
  SoundManager* sounds = SoundManager::instance(game.engine());
  ASSERT_NE(sounds, nullptr);
  EXPECT_TRUE(sounds->musicSource()->isPlaying());
  game.Click("Canvas/MainPanel/SettingsButton");
  // The switches are used once the panel is open. The trace is cleared after that, so the click
  // that opened the panel is not counted among the effects.
  game.Seconds(3);
  game.trace().Clear();
  const std::string music = "Canvas/SettingPanel/Background/Content/MusicButton";
  game.Click(music);
  EXPECT_FALSE(sounds->MusicEnabled());
  EXPECT_FALSE(sounds->musicSource()->isPlaying());
  EXPECT_EQ(game.Object(music).GetComponent<engine::Image>()->sprite->name, "music_off");
  ASSERT_EQ(game.Events("music").size(), 1u);
  EXPECT_EQ(game.Events("music")[0]["action"], "stop");
  EXPECT_EQ(game.Events("effect").size(), 1u) << "the click itself still sounds";

  const std::string effects = "Canvas/SettingPanel/Background/Content/EffectsButton";
  game.Click(effects);
  EXPECT_FALSE(sounds->EffectsEnabled());
  // The sound of a click is decided by the state before the switch. Turning effects off still
  // sounds, 1 to 2, while turning them on again stays silent and the count remains 2.
  EXPECT_EQ(game.Events("effect").size(), 2u) << "the click runs before the switch";
  game.Click(effects);
  EXPECT_TRUE(sounds->EffectsEnabled());
  EXPECT_EQ(game.Events("effect").size(), 2u) << "that click came while effects were off";

  // A new visit to the menu starts with both switches on again, whatever the player chose.
  game.Click(music);
  // Music was already off, so the first of these two presses turns it on and this one off again.
  // The menu is therefore left with music off.
  game.Click(music);
  EXPECT_FALSE(sounds->MusicEnabled());
  game.Click("Canvas/SettingPanel/Background/CloseButton");
  game.Seconds(2.1);
  game.Click("Canvas/MainPanel/PlayButton");
  game.UntilScene("Level", 1);
  game.Click("Canvas/BackButton");
  game.UntilScene("MainMenu", 1);
  // `musicStatus` is the menu's own flag. It is back to true after the return, and the picture on
  // the button has to agree with it.
  EXPECT_TRUE(MainMenuHandler::instance->musicStatus);
  EXPECT_EQ(game.Object(music).GetComponent<engine::Image>()->sprite->name, "music_on");
  game.Click("Canvas/MainPanel/SettingsButton");
  game.Click(music);
  EXPECT_FALSE(MainMenuHandler::instance->musicStatus) << "the next press turns music off";
}

}  // namespace
