// The gameplay HUD: scene start, coins and hints, pause, the result panels and the extra-time offer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Services.h"
#include "platform/player/FirstPersonController.h"
#include "support/GameplayFixture.h"

namespace gameplay_test {
namespace {

using Strings = std::vector<std::string>;

TEST(UIManager, SceneStartShowsTheObjectiveAndOffersHintsFromLevelThree) {
  struct Case {
    int level;
    bool hintButton;
  };
  // Levels 2 and 3 stand on either side of the limit, 0 and 9 far from it. Each case gets a scene
  // of its own, as a level start happens once in a scene.
  for (const Case c : {Case{0, false}, Case{2, false}, Case{3, true}, Case{9, true}}) {
    GameplayScene scene;
    scene.StartLevel(c.level);
    SCOPED_TRACE("level " + std::to_string(c.level));
    const std::string n = std::to_string(c.level);
    EXPECT_EQ(scene.hud->ObjectiveStartText->text, "Objective " + n);
    EXPECT_TRUE(scene.hud->ObjectivePanelStart->activeSelf());
    EXPECT_FALSE(scene.hud->MainPanel->activeSelf()) << "play has not started";
    EXPECT_EQ(scene.hud->CoinText->text, "50");
    // The start panel and the in-play line show different texts of the level; the one traced as
    // the objective is the in-play line's.
    EXPECT_EQ(scene.hud->InfoUpdate->text, "Info " + n);
    const auto objectives = scene.trace->Events("objective");
    ASSERT_EQ(objectives.size(), 1u);
    EXPECT_EQ(objectives[0]["text"], "Info " + n);
    EXPECT_EQ(scene.hud->HintBtn->gameObject().activeSelf(), c.hintButton);
    // Without the button no picture is set either. With it, the first picture is in place from the
    // start, before any hint is bought.
    EXPECT_EQ(scene.hud->HintImg->sprite, c.hintButton ? &scene.hintA : nullptr);
  }
}

TEST(UIManager, CloseStartObjectivePanelHandsTheHudToPlay) {
  GameplayScene scene;
  // StartLevel leaves the objective panel open; tests that need play under way call StartPlaying
  // instead.
  scene.StartLevel(4);
  scene.hud->CloseStartObjectivePanelBtn();
  EXPECT_FALSE(scene.shown(scene.hud->ObjectivePanelStart));
  EXPECT_TRUE(scene.shown(scene.hud->MainPanel));
}

TEST(UIManager, AHintNeedsMoreCoinsThanItsPrice) {
  struct Case {
    int coins;
    bool sold;
    int left;
  };
  // The comparison is strict: at a price of 10, 10 coins buy nothing and 11 leave 1.
  for (const Case c : {Case{10, false, 10}, Case{11, true, 1}, Case{0, false, 0}}) {
    GameplayScene scene;
    scene.StartPlaying(3);
    scene.data.Coins = c.coins;
    // Moved on after the scene start set the first picture, so the second one can only have been
    // chosen at the purchase.
    scene.game->CheckPoint = 1;
    scene.hud->OpenHintPanel();
    scene.hud->PurcahseHint(10);
    SCOPED_TRACE(std::to_string(c.coins) + " coins");
    EXPECT_EQ(scene.data.Coins, c.left);
    EXPECT_EQ(scene.shown(scene.hud->ShowHintPanel), c.sold);
    EXPECT_TRUE(scene.shown(scene.hud->HintPanel)) << "the offer stays open either way";
    if (c.sold) {
      EXPECT_EQ(scene.hud->HintImg->sprite, &scene.hintB) << "the picture of the checkpoint being worked on";
      EXPECT_EQ(scene.hud->CoinText->text, "1");
      const auto coins = scene.trace->Events("coins");
      // A sale traces one event with the balance after it and the signed change: 11 - 10 leaves 1,
      // with a delta of -10.
      ASSERT_EQ(coins.size(), 1u);
      EXPECT_EQ(coins[0]["value"], 1);
      EXPECT_EQ(coins[0]["delta"], -10);
    } else {
      EXPECT_TRUE(scene.trace->Events("coins").empty());
    }
  }
}

TEST(UIManager, AHintPastTheLastPictureKeepsTheCoinsSpent) {
  GameplayScene scene;
  scene.StartPlaying(5);
  // The pictures have the indexes 0 and 1, so checkpoint 2 is one past the end.
  scene.game->CheckPoint = 2;  // two pictures only
  scene.hud->OpenHintPanel();
  scene.hud->PurcahseHint(20);
  // 50 at the start less the price of 20, taken although no picture opens.
  EXPECT_EQ(scene.data.Coins, 30);
  EXPECT_FALSE(scene.shown(scene.hud->ShowHintPanel));
}

TEST(UIManager, HintPanelsSlowTheClockAndCallNoHooks) {
  GameplayScene scene;
  scene.StartPlaying(3);
  scene.hud->OpenHintPanel();
  // The clock is slowed to a ten-thousandth and not stopped.
  EXPECT_DOUBLE_EQ(scene.clock(), 0.0001);
  EXPECT_TRUE(scene.shown(scene.hud->MainPanel));
  scene.hud->PurcahseHint(10);
  // Closes the picture and the offer beneath it in one go; CloseHintPanel below is the way out of
  // the offer when nothing was bought.
  scene.hud->CloseHint();
  EXPECT_DOUBLE_EQ(scene.clock(), 1);
  EXPECT_FALSE(scene.shown(scene.hud->ShowHintPanel));
  EXPECT_FALSE(scene.shown(scene.hud->HintPanel));
  scene.hud->OpenHintPanel();
  scene.hud->CloseHintPanel();
  EXPECT_DOUBLE_EQ(scene.clock(), 1);
  EXPECT_FALSE(scene.shown(scene.hud->HintPanel));
  // Covers the whole run above, opening, buying and both ways of closing, as the trace was not
  // cleared in between.
  EXPECT_TRUE(scene.Hooks().empty());
}

TEST(UIManager, PauseFreezesTheClockAndResumeRestoresIt) {
  GameplayScene scene;
  scene.StartPlaying(2);
  scene.hud->PauseBtn();
  EXPECT_TRUE(scene.shown(scene.hud->PausePanel));
  EXPECT_FALSE(scene.shown(scene.hud->MainPanel));
  EXPECT_DOUBLE_EQ(scene.clock(), 0.0001);
  // Hooks are compared as a whole list, so their order and number count as well as their names.
  EXPECT_EQ(scene.Hooks(), (Strings{"PauseStart(true)", "PauseBtnAd"}));
  // From here the trace holds only what resuming does.
  scene.trace->Clear();
  scene.hud->ResumeBtn();
  EXPECT_FALSE(scene.shown(scene.hud->PausePanel));
  EXPECT_TRUE(scene.shown(scene.hud->MainPanel));
  EXPECT_DOUBLE_EQ(scene.clock(), 1);
  EXPECT_EQ(scene.Hooks(), (Strings{"PauseStart(false)", "GameplayStart"}));
}

TEST(UIManager, LeaveButtonsRestoreTheClockAndChangeScene) {
  struct Case {
    void (UIManager::*button)();
    const char* scene;
    Strings hooks;
  };
  const Case cases[] = {{&UIManager::MainMenuBtn, "MainMenu", {"HomeBtnAd"}},
                        {&UIManager::RestartBtn, "GamePlay", {}},
                        {&UIManager::NextBtn, "Level", {}}};
  for (const Case& c : cases) {
    GameplayScene scene;
    // The three scenes are registered with loaders that do nothing, so the buttons have somewhere
    // to go.
    for (const char* name : {"MainMenu", "GamePlay", "Level"})
      scene.eng.scenes.Register(name, {{}, [](engine::Engine&, const std::shared_ptr<void>&) {}});
    scene.StartPlaying(1);
    // Pausing slows the clock first; otherwise a clock of 1 after the button would prove nothing.
    scene.hud->PauseBtn();
    scene.trace->Clear();
    (scene.hud->*c.button)();
    EXPECT_DOUBLE_EQ(scene.clock(), 1) << c.scene;
    EXPECT_EQ(scene.Hooks(), c.hooks) << c.scene;
    // The change of scene is given a frame to take effect.
    scene.Frames(1);
    EXPECT_EQ(scene.eng.scenes.activeScene(), c.scene);
    EXPECT_FALSE(scene.Saved()) << "the result panels save, leaving does not";
  }
}

TEST(UIManager, LevelCompleteRewardsRecordsSavesAndStopsTheClock) {
  GameplayScene scene;
  scene.StartPlaying(4);
  scene.game->StarsCollected = 2;
  // A known text, so that a balance refreshed by the win would show.
  scene.hud->CoinText->text = "50";
  scene.hud->OpenLevelComplete();

  // Play starts with 50 coins, so what is above that is the reward, 30 to 39.
  const int reward = scene.data.Coins - 50;
  EXPECT_GE(reward, 30);
  EXPECT_LE(reward, 39);
  EXPECT_EQ(scene.hud->ScoreWinText->text, std::to_string(reward));
  EXPECT_EQ(scene.hud->CoinText->text, "50") << "the HUD balance is not refreshed";
  const auto coins = scene.trace->Events("coins");
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins[0]["delta"], reward);
  EXPECT_EQ(coins[0]["value"], scene.data.Coins);
  // Levels count from 0, so winning level 4 records 5, while its stars are kept at index 4.
  EXPECT_EQ(scene.data.LevelCompleted, 5) << "the level was recorded as won";
  EXPECT_EQ(scene.data.LevelStars[4], 2);
  EXPECT_FALSE(scene.shown(scene.hud->MainPanel));
  EXPECT_TRUE(scene.shown(scene.hud->LevelCompletePanel));
  EXPECT_TRUE(scene.shown(scene.nextButton));
  EXPECT_EQ(scene.hud->counterwin, 1);
  // A thousandth of the pause's scale: a result all but stops the game.
  EXPECT_DOUBLE_EQ(scene.clock(), 0.0000001);
  EXPECT_TRUE(scene.Saved());
  // The saved text has to hold the balance with the reward in it, so the reward must be paid
  // before the save.
  EXPECT_NE(scene.eng.services().store.GetString("GameData").find("\"Coins\":" + std::to_string(scene.data.Coins)),
            std::string::npos);
  EXPECT_EQ(scene.Hooks(), (Strings{"CompleteStart", "CompleteBtnAd"}));
  EXPECT_EQ(scene.Effects(), Strings{"LevelSuccess"});

  // The level is won once: a second opening (two kill shots in one frame) pays, records and saves
  // nothing more.
  const GameData won = scene.data;
  // With the first save deleted, Saved() below can only be true if the second opening saved again.
  scene.eng.services().store.DeleteKey(PersistentDataManager::kGameDataKey);
  scene.trace->Clear();
  scene.hud->OpenLevelComplete();
  EXPECT_EQ(scene.data.Coins, won.Coins);
  EXPECT_EQ(scene.data.TotalStars, won.TotalStars);
  EXPECT_FALSE(scene.Saved());
  EXPECT_TRUE(scene.Hooks().empty());
  EXPECT_TRUE(scene.Effects().empty());
  EXPECT_DOUBLE_EQ(scene.clock(), 0.0000001);
}

TEST(UIManager, LevelNineHidesTheNextLevelButton) {
  GameplayScene scene;
  // The highest level the tests use; it leaves no next level to offer.
  scene.StartPlaying(9);
  scene.hud->OpenLevelComplete();
  EXPECT_FALSE(scene.shown(scene.nextButton));
}

TEST(UIManager, StarsFadeInOnUnscaledTime) {
  for (const int stars : {0, 1, 3}) {
    GameplayScene scene;
    scene.StartPlaying(6);
    scene.game->StarsCollected = stars;
    scene.hud->OpenLevelComplete();
    SCOPED_TRACE(std::to_string(stars) + " stars");
    // Kept to show at the end that the fade ran on real time and not on the game's clock.
    const double gameTime = scene.eng.time().time;
    scene.Frames(60);
    for (int i = 0; i < 3; ++i) {
      const engine::Image& star = *scene.filledStars[static_cast<std::size_t>(i)];
      EXPECT_EQ(star.gameObject().activeSelf(), i < stars);
      if (i < stars) {
        EXPECT_GT(star.color.a, 0.5f) << "half-way through the fade after 1 s";
        EXPECT_LT(star.color.a, 1.0f);
      }
    }
    // With the 60 before, 121 frames, just over 2 s, by which the fade has to be complete. Stars
    // not earned stay clear.
    scene.Frames(61);
    for (int i = 0; i < 3; ++i)
      EXPECT_FLOAT_EQ(scene.filledStars[static_cast<std::size_t>(i)]->color.a, i < stars ? 1.0f : 0.0f);
    // About 2 s at a scale of 0.0000001 is some 0.0000002 s of game time, well under the limit.
    EXPECT_LT(scene.eng.time().time - gameTime, 1e-5) << "the game clock all but stood still";
  }
}

TEST(UIManager, ResultRewardsSpanTheirWholeRange) {
  // A level has one result, so the wins and the losses are drawn in scenes of their own.
  std::vector<int> wins, losses;
  for (const bool winning : {true, false}) {
    GameplayScene scene;
    scene.StartPlaying(0);
    // Saving is covered above; without the store the many openings stay quick.
    scene.eng.Destroy(PersistentDataManager::instance->gameObject());
    // Lets the removal of the store object take effect before the first opening.
    scene.Frames(1);
    // Enough draws for both ends to be expected among ten possible wins and five possible losses.
    for (int i = 0; i < 100; ++i) {
      const int before = scene.data.Coins;
      if (winning) {
        // A win pays only while this is 0; without the reset every later opening would add 0 and
        // spoil the minimum.
        scene.hud->counterwin = 0;  // each as the first win of its scene
        scene.hud->OpenLevelComplete();
        wins.push_back(scene.data.Coins - before);
      } else {
        // Losses need no reset: if a repeated opening paid nothing, the least would be 0 and not
        // 5.
        scene.hud->OpenLevelFail();
        losses.push_back(scene.data.Coins - before);
      }
    }
  }
  EXPECT_EQ(*std::min_element(wins.begin(), wins.end()), 30);
  EXPECT_EQ(*std::max_element(wins.begin(), wins.end()), 39);
  EXPECT_EQ(*std::min_element(losses.begin(), losses.end()), 5);
  EXPECT_EQ(*std::max_element(losses.begin(), losses.end()), 9);
}

TEST(UIManager, LevelFailedConsolesSavesAndStopsTheClockOnce) {
  GameplayScene scene;
  scene.StartPlaying(3);
  scene.hud->OpenLevelFail();
  // The same sum as for a win, over a smaller range of 5 to 9.
  const int reward = scene.data.Coins - 50;
  EXPECT_GE(reward, 5);
  EXPECT_LE(reward, 9);
  EXPECT_EQ(scene.hud->ScoreLoseText->text, std::to_string(reward));
  EXPECT_EQ(scene.hud->CoinText->text, "50");
  EXPECT_FALSE(scene.shown(scene.hud->MainPanel));
  EXPECT_TRUE(scene.shown(scene.hud->LevelFailed));
  EXPECT_EQ(scene.hud->counterlose, 1);
  EXPECT_DOUBLE_EQ(scene.clock(), 0.0000001);
  EXPECT_TRUE(scene.Saved());
  EXPECT_EQ(scene.Hooks(), (Strings{"FailStart", "FailBtnAd"}));
  EXPECT_EQ(scene.Effects(), Strings{"LevelFailed"});
  EXPECT_EQ(scene.data.LevelCompleted, 0) << "a lost level is not recorded";

  // The clock is set back by hand, so that a second opening can be seen to leave it alone.
  scene.eng.SetTimeScale(1);
  scene.hud->OpenLevelFail();
  EXPECT_DOUBLE_EQ(scene.clock(), 1);
}

TEST(UIManager, ExtraTimeOfferSlowsTheClockAndAsksForTheFailInterstitial) {
  GameplayScene scene;
  scene.StartPlaying(2);
  scene.hud->OpenWatchVideoPanel();
  EXPECT_FALSE(scene.shown(scene.hud->MainPanel));
  EXPECT_TRUE(scene.shown(scene.hud->WatchVideoPanel));
  EXPECT_DOUBLE_EQ(scene.clock(), 0.0001);
  // The offer asks for the same interstitial as the failed panel does, though the level is not
  // lost yet.
  EXPECT_EQ(scene.Hooks(), (Strings{"WatchVideoStart(true)", "FailBtnAd"}));
  scene.trace->Clear();
  // Only asks for the video. The panel and the slowed clock stay until OnWatchVideoSuccessful,
  // which the next tests call directly.
  scene.hud->WatchVideo();
  EXPECT_EQ(scene.Hooks(), Strings{"WatchVideo"});
  EXPECT_TRUE(scene.shown(scene.hud->WatchVideoPanel)) << "nothing happens until the reward arrives";
}

TEST(UIManager, VideoRewardOnTheOfferGivesExactlyFortySeconds) {
  GameplayScene scene;
  scene.StartPlaying(2);
  scene.game->TimeHandler->SetActive(true);
  // The timer is made active and given a frame, so that its start-up is over before its fields are
  // set by hand to a time that has run out.
  scene.Frames(1);
  scene.timer->timeLeft = 0;
  scene.timer->check = false;
  scene.hud->OpenWatchVideoPanel();
  scene.trace->Clear();
  scene.hud->OnWatchVideoSuccessful();
  // Exactly 40, as the time left was 0 and no frame runs between the reward and this check.
  EXPECT_FLOAT_EQ(scene.timer->timeLeft, 40.0f);
  EXPECT_TRUE(scene.timer->check);
  EXPECT_DOUBLE_EQ(scene.clock(), 1);
  EXPECT_TRUE(scene.shown(scene.hud->MainPanel));
  EXPECT_FALSE(scene.shown(scene.hud->WatchVideoPanel));
  EXPECT_EQ(scene.data.Coins, 50);
  // The closing pair is expected twice on this path, against once when the reward comes on the
  // hint panel.
  EXPECT_EQ(scene.Hooks(),
            (Strings{"WatchVideoStart(false)", "GameplayStart", "WatchVideoStart(false)", "GameplayStart"}));
}

TEST(UIManager, VideoRewardOnTheHintPanelGivesCoinsNotTheHint) {
  GameplayScene scene;
  scene.StartPlaying(3);
  scene.hud->OpenHintPanel();
  // The same call as for the extra time; what it gives depends on which offer is open.
  scene.hud->OnWatchVideoSuccessful();
  // The 50 at the start and 50 for the video.
  EXPECT_EQ(scene.data.Coins, 100);
  EXPECT_EQ(scene.hud->CoinText->text, "100");
  EXPECT_FALSE(scene.shown(scene.hud->HintPanel));
  EXPECT_FALSE(scene.shown(scene.hud->ShowHintPanel));
  EXPECT_EQ(scene.hud->HintImg->sprite, &scene.hintA) << "still the picture from the scene start";
  EXPECT_DOUBLE_EQ(scene.clock(), 1);
  EXPECT_FLOAT_EQ(scene.timer->timeLeft, 0.0f) << "no extra time";
  EXPECT_EQ(scene.Hooks(), (Strings{"WatchVideoStart(false)", "GameplayStart"}));
}

// Declining the extra time ends the level: the failed panel over a stopped level, with no reward,
// save or fail hooks, and nothing after it can win, pay or move the player.
TEST(UIManager, NoThanksEndsTheLevelWithoutItsReward) {
  GameplayScene scene;
  scene.StartPlaying(2);
  // Added here so that the test has a controller to see switched off.
  auto& player = scene.game->Player->AddComponent<engine::FirstPersonController>();
  scene.hud->OpenWatchVideoPanel();
  scene.trace->Clear();
  scene.hud->NoThanks();
  EXPECT_TRUE(scene.shown(scene.hud->LevelFailed));
  EXPECT_FALSE(scene.shown(scene.hud->MainPanel)) << "no in-play controls under the failed panel";
  EXPECT_FALSE(scene.shown(scene.hud->WatchVideoPanel));
  // The scale of the result panels, lower than the offer's 0.0001, so the level counts as stopped
  // and not as paused.
  EXPECT_DOUBLE_EQ(scene.clock(), UIManager::kResultTimeScale);
  EXPECT_FALSE(player.enabled());
  EXPECT_FALSE(scene.timer->check);
  EXPECT_TRUE(scene.hud->levelOver());
  EXPECT_EQ(scene.data.Coins, 50);
  // The text the HUD was built with, so no reward was written over it.
  EXPECT_EQ(scene.hud->ScoreLoseText->text, "before");
  EXPECT_FALSE(scene.Saved());
  // The fail counter is untouched, so it cannot be what turns away the OpenLevelFail below.
  EXPECT_EQ(scene.hud->counterlose, 0);
  EXPECT_TRUE(scene.Effects().empty());
  EXPECT_EQ(scene.Hooks(), (Strings{"WatchVideoStart(false)", "GameplayStart"}));

  // The closing cut-scene or a catch that still arrives changes nothing.
  scene.game->StarsCollected = 3;
  scene.hud->OpenLevelComplete();
  scene.hud->OpenLevelFail();
  // A few frames, so that anything the two calls had set going would show.
  scene.Frames(5);
  EXPECT_FALSE(scene.shown(scene.hud->LevelCompletePanel));
  EXPECT_EQ(scene.data.LevelCompleted, 0) << "the level is not won";
  EXPECT_EQ(scene.data.Coins, 50);
  EXPECT_FALSE(scene.Saved());
  // The trace was not cleared since the refusal, so the same two hooks mean that the late calls
  // added none.
  EXPECT_EQ(scene.Hooks(), (Strings{"WatchVideoStart(false)", "GameplayStart"}));
}

TEST(UIManager, GenericButtonClickPlaysTheClick) {
  GameplayScene scene;
  scene.StartPlaying(1);
  // Needs no panel open: the click is only a sound effect, seen here by its name.
  scene.hud->GenericBtnClick();
  EXPECT_EQ(scene.Effects(), Strings{"Click"});
}

}  // namespace
}  // namespace gameplay_test
