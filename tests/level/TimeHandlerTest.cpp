// The level countdown: its display, the extra-time offer on the first expiry, failure on the second.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameplayFixture.h"

namespace gameplay_test {
namespace {

using Strings = std::vector<std::string>;

TEST(TimeHandler, ShowsWholeMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* shown;
  };
  for (const Case c :
       {Case{59.9f, "00:59"}, Case{60.0f, "01:00"}, Case{125, "02:05"}, Case{0.4f, "00:00"}, Case{0, "00:00"},
        Case{-3, "00:00"}, Case{5999.5f, "99:59"}, Case{6000, "100:00"}, Case{60000, "1000:00"}})
    EXPECT_EQ(TimeHandler::Format(c.seconds), c.shown) << c.seconds << " s";
}

class Countdown {
 public:
  explicit Countdown(float levelTime) {
    scene.game->levels[4].LevelTime = levelTime;
    scene.StartPlaying(4);
    scene.game->TimeHandler->SetActive(true);
  }
  GameplayScene scene;
  TimeHandler& timer() { return *scene.timer; }
};

TEST(TimeHandler, FirstExpiryOffersExtraTimeAndTheSecondFails) {
  Countdown level(2);
  level.scene.Frames(1);
  EXPECT_EQ(TimeHandler::instance.Get(), &level.timer());
  EXPECT_EQ(level.scene.hud->TimeText->text, "00:01");
  level.scene.Seconds(1.9);
  EXPECT_FALSE(level.scene.shown(level.scene.hud->WatchVideoPanel));
  level.scene.Seconds(0.1);
  EXPECT_TRUE(level.scene.shown(level.scene.hud->WatchVideoPanel));
  EXPECT_EQ(level.scene.hud->TimeText->text, "00:00");
  EXPECT_FLOAT_EQ(level.timer().timeLeft, 0);
  EXPECT_FALSE(level.timer().check);
  EXPECT_EQ(level.timer().live, 1);
  EXPECT_EQ(level.scene.Hooks(), (Strings{"WatchVideoStart(true)", "FailBtnAd"}));

  // The offer stays up for as long as the player looks at it.
  level.scene.Seconds(5);
  EXPECT_TRUE(level.scene.shown(level.scene.hud->WatchVideoPanel));
  level.scene.hud->OnWatchVideoSuccessful();
  level.scene.trace->Clear();
  level.scene.Frames(1);
  EXPECT_EQ(level.scene.hud->TimeText->text, "00:39");
  level.scene.Seconds(39.9);
  EXPECT_FALSE(level.scene.shown(level.scene.hud->LevelFailed));
  level.scene.Seconds(0.1);
  EXPECT_TRUE(level.scene.shown(level.scene.hud->LevelFailed));
  EXPECT_FALSE(level.scene.shown(level.scene.hud->WatchVideoPanel)) << "no second offer";
  EXPECT_FALSE(level.timer().check);
  EXPECT_EQ(level.timer().live, 1);
  EXPECT_EQ(level.scene.Hooks(), (Strings{"FailStart", "FailBtnAd"}));
}

TEST(TimeHandler, NoTimeAtAllOffersTheVideoOnTheFirstFrame) {
  for (const float levelTime : {0.0f, -5.0f}) {
    Countdown level(levelTime);
    level.scene.Frames(1);
    EXPECT_TRUE(level.scene.shown(level.scene.hud->WatchVideoPanel)) << levelTime;
    EXPECT_EQ(level.scene.hud->TimeText->text, "00:00");
  }
}

TEST(TimeHandler, CountsGameTimeOnlyWhileRunningAndActive) {
  Countdown level(100);
  level.scene.Seconds(10);
  EXPECT_NEAR(level.timer().timeLeft, 90, 0.02);
  level.scene.eng.SetTimeScale(0.5);
  level.scene.Seconds(10);
  EXPECT_NEAR(level.timer().timeLeft, 85, 0.02) << "slow motion halves the countdown";
  level.scene.eng.SetTimeScale(1);
  level.timer().check = false;
  level.scene.Seconds(10);
  EXPECT_NEAR(level.timer().timeLeft, 85, 0.02);
  level.timer().check = true;
  level.scene.game->TimeHandler->SetActive(false);
  level.scene.Seconds(10);
  EXPECT_NEAR(level.timer().timeLeft, 85, 0.02) << "an inactive timer is frozen";
}

}  // namespace
}  // namespace gameplay_test
