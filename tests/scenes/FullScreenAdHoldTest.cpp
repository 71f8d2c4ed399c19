// A full-screen ad over a running level holds the game still, as a phone pauses an app under one:
// the level clock, routines, tweens and the enemy wait and input does not reach the game until the
// ad is closed, for each kind of ad. Esc closes an ad once it may be closed, as its close button
// does, and the press never reaches the game beneath. The extra-time reward starts counting once
// the video has closed; after "No Thanks" the level cannot be completed.

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ads/MonetizationManager.h"
#include "level/TimeHandler.h"
#include "platform/ads/AdOverlay.h"
#include "platform/core/Services.h"
#include "platform/input/Controls.h"
#include "platform/tween/Tweens.h"
#include "scenes/GamePlayPilot.h"
#include "scenes/GamePlaySteps.h"
#include "support/GameHarness.h"
#include "ui/UIManager.h"

namespace {

using namespace gameplay_steps;

// Counts the frames it runs, as a routine of the level would.
class FrameCounter : public engine::Behaviour {
 public:
  int frames = 0;
  const engine::BehaviourClass& Class() const override {
    static const auto cls = engine::DefineBehaviour<FrameCounter>("FrameCounter");
    return cls;
  }
  void Start() override { StartCoroutine(Count()); }

 private:
  engine::Routine Count() {
    for (;;) {
      ++frames;
      co_await engine::NextFrame();
    }
  }
};

// What moves while a level runs: the clock, a routine, a tween, the enemy.
struct LevelState {
  float timeLeft;
  int routineFrames;
  glm::vec3 tweened;
  glm::vec3 enemy;
  double gameTime;
  double unscaledTime;
};

class FullScreenAdHoldTest : public ::testing::Test {
 protected:
  TempFolder folder;
  GameHarness game{folder.Path()};
  FrameCounter* counter = nullptr;
  engine::GameObject* mover = nullptr;

  void EnterLevel(int level) {
    game.OpenLevel(level);
    game.Frames(1);
    SkipOpening(game);
    game.closesAds = false;  // each test closes its ad itself
    engine::GameObject& object = game.engine().CreateObject("HoldProbe");
    counter = &object.AddComponent<FrameCounter>();
    mover = &game.engine().CreateObject("Mover");
    engine::DoMove(mover->transform(), {0, 0, 100}, 100);
    game.Frames(2);
  }

  LevelState State() {
    return {TimeHandler::instance->timeLeft, counter->frames,
            mover->transform().position(),   GamePlayHandler::instance->Enemy->transform().position(),
            game.engine().time().time,       game.engine().time().unscaledTime};
  }

  bool AdShowing() { return game.engine().services().ads.overlay().fullScreenShowing(); }

  // Waits until the ad may be closed, then closes it with its button or, as a player at a
  // keyboard would, with Esc.
  void CloseAd(bool withEscape = false) {
    engine::Button& close = game.ButtonAt(engine::AdOverlay::kCloseButtonPath);
    for (int i = 0; i < 60 * 7 && !close.WhyNotClickable().empty(); ++i) game.app().Step();
    ASSERT_EQ(close.WhyNotClickable(), "");
    if (withEscape) {
      PressEscape();
    } else {
      close.Press();
    }
    game.Frames(1);
    ASSERT_FALSE(AdShowing());
  }

  void PressEscape() {
    game.app().controls().KeyDown("escape");
    game.app().controls().KeyUp("escape");
  }
};

struct AdKind {
  const char* name;
  std::function<void(GameHarness&)> show;
  bool landsOnPause = false;  // the game was away (minimised): it comes back to the pause panel
  bool closesLate = false;    // may be closed only once watched
};

TEST_F(FullScreenAdHoldTest, EachKindHoldsTheLevelStillUntilClosedThenItGoesOn) {
  EnterLevel(2);  // the enemy patrols from level 2 on
  const AdKind kinds[] = {
      {"interstitial",
       [](GameHarness&) { KestrionMonetization::MonetizationManager::instance->ShowInterstitial(true); }},
      {"rewarded", [](GameHarness&) { KestrionMonetization::MonetizationManager::instance->ShowRewarded(); }, false,
       true},
      {"app-open",
       [](GameHarness& g) {
         g.engine().SetApplicationPaused(true);
         g.Frames(3);
         g.engine().SetApplicationPaused(false);
       },
       true},
  };
  for (const AdKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    game.Frames(60);  // the networks have reloaded after the previous kind
    kind.show(game);
    ASSERT_TRUE(StepUntil(game, 1, [&] { return AdShowing(); })) << "no " << kind.name << " ad came up";
    game.Frames(1);
    const LevelState before = State();
    const glm::vec3 facing = GamePlayHandler::instance->Player->transform().forward();
    // The player pushes every control while the ad is up.
    engine::Controls& controls = game.app().controls();
    controls.KeyDown("w");
    controls.KeyDown("e");
    controls.MouseMoved({640, 360}, {300, 0});
    game.Frames(120);
    controls.KeyUp("w");
    controls.KeyUp("e");
    if (kind.closesLate) {
      // Before the ad may be closed, Esc neither closes it nor pauses the game under it.
      PressEscape();
      game.Frames(1);
      EXPECT_TRUE(AdShowing()) << "Esc closed a rewarded video still playing";
    }
    const LevelState under = State();
    EXPECT_EQ(under.timeLeft, before.timeLeft) << "the level clock";
    EXPECT_EQ(under.routineFrames, before.routineFrames) << "a routine";
    EXPECT_EQ(under.tweened, before.tweened) << "a tween";
    EXPECT_EQ(under.enemy, before.enemy) << "the enemy";
    EXPECT_EQ(under.gameTime, before.gameTime);
    EXPECT_EQ(under.unscaledTime, before.unscaledTime);
    EXPECT_EQ(GamePlayHandler::instance->Player->transform().forward(), facing) << "the mouse turned nothing";

    CloseAd(/*withEscape=*/true);
    if (kind.landsOnPause) {
      // The press that closed the ad did not go on to resume through the panel it closed onto.
      EXPECT_TRUE(Shown(game, "Canvas/PausePanel")) << "the ad closes onto the pause panel";
      game.Click("Canvas/PausePanel/Content/ResumeButton");
    } else {
      EXPECT_FALSE(Shown(game, "Canvas/PausePanel")) << "the Esc that closed the ad also paused the game";
    }
    game.Frames(60);
    const LevelState after = State();
    EXPECT_LT(after.timeLeft, under.timeLeft) << "the level clock goes on";
    EXPECT_GT(after.routineFrames, under.routineFrames);
    EXPECT_NE(after.tweened, under.tweened);
    EXPECT_NE(after.enemy, under.enemy);
  }
}

TEST_F(FullScreenAdHoldTest, ExtraTimeStartsWhenTheRewardedVideoHasClosed) {
  EnterLevel(0);
  TimeHandler::instance->timeLeft = 0.05f;
  ASSERT_TRUE(StepUntil(game, 2, [&] { return Shown(game, hud::kWatchVideoPanel); }));
  // The offer shows a fail interstitial first; the player closes it, then asks for the video.
  if (StepUntil(game, 0.5, [&] { return AdShowing(); })) CloseAd();
  game.Click("Canvas/WatchVideoPanel/Content/WatchVideoButton");
  ASSERT_TRUE(StepUntil(game, 1, [&] { return AdShowing(); }));
  // Watched to its end and left on screen a while: nothing is paid yet and no time runs.
  game.Seconds(8);
  EXPECT_TRUE(Shown(game, hud::kWatchVideoPanel));
  EXPECT_TRUE(game.Events("reward").empty());
  CloseAd();
  ASSERT_TRUE(StepUntil(game, 1, [&] { return !game.Events("reward").empty(); }));
  game.Frames(1);
  EXPECT_FALSE(Shown(game, hud::kWatchVideoPanel));
  EXPECT_NEAR(TimeHandler::instance->timeLeft, 40.0f, 0.1f) << "the 40 s start once the video has closed";
}

TEST_F(FullScreenAdHoldTest, AfterNoThanksTheLevelCannotBeCompleted) {
  EnterLevel(0);
  game.closesAds = true;
  TimeHandler::instance->timeLeft = 0.05f;
  ASSERT_TRUE(StepUntil(game, 2, [&] { return Shown(game, hud::kWatchVideoPanel); }));
  game.Frames(5);
  const int coins = game.gameData().Coins;
  game.Click(hud::kNoThanksButton);
  game.Frames(2);
  EXPECT_TRUE(Shown(game, hud::kFailedPanel));
  EXPECT_FALSE(Shown(game, "Canvas/MainPanel")) << "no in-play controls under the failed panel";
  // Nothing can be used and the player cannot walk any more.
  EXPECT_NE(pilot::Tap(game.engine()).find("refused"), std::string::npos);
  EXPECT_FALSE(GamePlayHandler::instance->Player->GetComponent<engine::FirstPersonController>()->enabled());
  GamePlayHandler::instance->StartEndCutCam();  // even the closing cut-scene, were it to run
  game.Seconds(10);
  EXPECT_FALSE(Shown(game, hud::kCompletePanel));
  EXPECT_EQ(game.gameData().LevelCompleted, 9) << "unchanged";
  EXPECT_EQ(game.gameData().Coins, coins) << "no reward on this path";
}

}  // namespace
