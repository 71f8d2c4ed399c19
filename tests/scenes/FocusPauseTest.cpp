// A player who turns to another window, or minimises the game, finds the level waiting on the
// pause panel, as Esc would have left it; a minimised game restored shows its app-open ad first,
// which closes onto the pause panel. Outside play (a panel, the opening) nothing changes.

#include <gtest/gtest.h>

#include "level/TimeHandler.h"
#include "platform/ads/AdOverlay.h"
#include "platform/core/Services.h"
#include "scenes/GamePlaySteps.h"
#include "support/GameHarness.h"

namespace {

using namespace gameplay_steps;

constexpr const char* kPausePanel = "Canvas/PausePanel";
constexpr const char* kMainPanel = "Canvas/MainPanel";

class FocusPauseTest : public ::testing::Test {
 protected:
  TempFolder folder;
  GameHarness game{folder.Path()};

  void InPlay(int level) {
    game.OpenLevel(level);
    game.Frames(1);
    SkipOpening(game);
    game.Frames(30);
    ASSERT_TRUE(Shown(game, kMainPanel));
    ASSERT_FALSE(Shown(game, kPausePanel));
  }
  bool AdShowing() { return game.engine().services().ads.overlay().fullScreenShowing(); }
  // The level clock over two seconds of frames.
  float ClockRunDown() {
    const float before = TimeHandler::instance->timeLeft;
    game.Frames(120);
    return before - TimeHandler::instance->timeLeft;
  }
};

TEST_F(FocusPauseTest, LosingTheFocusInPlayPausesTheLevelUntilThePlayerResumes) {
  InPlay(2);
  EXPECT_GT(ClockRunDown(), 1.5f) << "the clock runs in play";
  game.engine().SetApplicationFocused(false);
  game.Frames(1);
  EXPECT_TRUE(Shown(game, kPausePanel));
  EXPECT_FALSE(Shown(game, kMainPanel));
  EXPECT_LT(ClockRunDown(), 0.01f) << "the clock waits";
  // Coming back changes nothing by itself: the player resumes.
  game.engine().SetApplicationFocused(true);
  game.Frames(1);
  EXPECT_TRUE(Shown(game, kPausePanel));
  game.Click("Canvas/PausePanel/Content/ResumeButton");
  game.Frames(1);
  EXPECT_TRUE(Shown(game, kMainPanel));
  EXPECT_GT(ClockRunDown(), 1.5f);
}

TEST_F(FocusPauseTest, ARestoredWindowShowsItsAppOpenAdWhichClosesOntoThePausePanel) {
  InPlay(2);
  game.closesAds = false;
  game.engine().SetApplicationPaused(true);  // minimised
  game.Frames(3);
  EXPECT_TRUE(Shown(game, kPausePanel));
  game.engine().SetApplicationPaused(false);  // restored
  for (int i = 0; i < 60 && !AdShowing(); ++i) game.Frames(1);
  ASSERT_TRUE(AdShowing()) << "the configuration asks for an app-open ad on return";
  engine::Button& close = game.ButtonAt(engine::AdOverlay::kCloseButtonPath);
  for (int i = 0; i < 60 * 7 && !close.WhyNotClickable().empty(); ++i) game.Frames(1);
  close.Press();
  game.Frames(2);
  EXPECT_FALSE(AdShowing());
  EXPECT_TRUE(Shown(game, kPausePanel)) << "never straight back into play";
  EXPECT_FALSE(Shown(game, kMainPanel));
  EXPECT_LT(ClockRunDown(), 0.01f);
}

TEST_F(FocusPauseTest, OutsidePlayTheFocusChangesNothing) {
  game.OpenLevel(2);
  game.Frames(1);  // the opening cut-scene runs: no pause button shows
  ASSERT_FALSE(Shown(game, "Canvas/MainPanel/PauseButton"));
  game.engine().SetApplicationFocused(false);
  game.Frames(1);
  EXPECT_FALSE(Shown(game, kPausePanel));
}

}  // namespace
