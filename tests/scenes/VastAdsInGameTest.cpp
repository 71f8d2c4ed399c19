// The game as a player gets it: its ads come from the bundled VAST tags (a wrapper in front of the
// title-card video interstitial, the same video as a rewarded ad), played on the overlay, every
// tracker reaching its address through the tracking queue and traced.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/MonetizationManager.h"
#include "platform/ads/AdOverlay.h"
#include "platform/core/Services.h"
#include "scenes/GamePlaySteps.h"
#include "support/GameHarness.h"

namespace {

using namespace gameplay_steps;

constexpr const char* kSkipPath = engine::AdOverlay::kSkipButtonPath;

class VastAdsInGameTest : public ::testing::Test {
 protected:
  TempFolder folder;
  GameHarness game{folder.Path(), 7, /*realAds=*/true};

  bool AdShowing() { return game.engine().services().ads.overlay().fullScreenShowing(); }
  // Frames (1/60 s each) until `done`, at most `frames` of them: the game's own clock stands still
  // under a full-screen ad, the ad's does not.
  bool FramesUntil(int frames, const std::function<bool()>& done) {
    for (int i = 0; i < frames && !done(); ++i) game.app().Step();
    return done();
  }
  bool Pressable(const char* path) {
    engine::GameObject* object = game.engine().FindByPath(path);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    return button && button->WhyNotClickable().empty();
  }
  // The tracker events that reached their addresses so far, for the ad `ad`.
  std::vector<std::string> Trackers(const std::string& ad) {
    std::vector<std::string> events;
    for (const auto& line : game.Events("tracker"))
      if (line["ad"] == ad) events.push_back(line["event"]);
    return events;
  }
};

TEST_F(VastAdsInGameTest, TheVideoInterstitialSkipsOnlyFromItsOffsetAndEveryTrackerReachesItsAddressInOrder) {
  game.closesAds = false;
  game.ToMainMenu();
  game.Click("Canvas/MainPanel/PlayButton");  // Play shows an interstitial
  ASSERT_TRUE(FramesUntil(60, [&] { return AdShowing(); }));
  ASSERT_TRUE(FramesUntil(60 * 4, [&] { return game.engine().FindByPath(kSkipPath)->activeSelf(); }));
  EXPECT_FALSE(Pressable(kSkipPath)) << "skippable only after 5 s";
  EXPECT_FALSE(Pressable(engine::AdOverlay::kCloseButtonPath));
  ASSERT_TRUE(FramesUntil(60 * 6, [&] { return Pressable(kSkipPath); }));
  game.ButtonAt(kSkipPath).Press();
  game.Frames(2);
  EXPECT_FALSE(AdShowing());

  const std::vector<std::string> expected = {"impression", "impression",    "creativeView", "start", "start",
                                             "progress",   "firstQuartile", "midpoint",     "skip"};
  const std::string ad = "hideaway-test-interstitial";
  ASSERT_TRUE(FramesUntil(600, [&] { return Trackers(ad).size() >= expected.size(); })) << Trackers(ad).size();
  EXPECT_EQ(Trackers(ad), expected);
  game.Frames(30);
  EXPECT_EQ(Trackers(ad).size(), expected.size()) << "nothing fires twice, nothing after the skip";
  for (const auto& line : game.Events("tracker"))
    EXPECT_EQ(line["url"].get<std::string>().find('['), std::string::npos);
}

TEST_F(VastAdsInGameTest, ARewardedVideoPaysOnlyOnceItHasPlayedToItsEnd) {
  game.OpenLevel(0);  // skips the interstitial at Play once it can
  game.Frames(1);
  SkipOpening(game);
  game.closesAds = false;
  game.Frames(60);  // the loads that followed the interstitial have filled
  KestrionMonetization::MonetizationManager::instance->ShowRewarded();
  ASSERT_TRUE(FramesUntil(60, [&] { return AdShowing(); }));
  game.Frames(60 * 9);
  EXPECT_TRUE(AdShowing());
  EXPECT_FALSE(Pressable(engine::AdOverlay::kCloseButtonPath)) << "a rewarded video is watched to its end";
  EXPECT_FALSE(Pressable(kSkipPath));
  EXPECT_TRUE(game.Events("reward").empty());
  ASSERT_TRUE(FramesUntil(60 * 2, [&] { return Pressable(engine::AdOverlay::kCloseButtonPath); }));
  game.ButtonAt(engine::AdOverlay::kCloseButtonPath).Press();
  ASSERT_TRUE(FramesUntil(30, [&] { return !game.Events("reward").empty(); }));
  game.Frames(10);
  EXPECT_EQ(game.Events("reward").size(), 1u);
  ASSERT_TRUE(FramesUntil(600, [&] {
    const auto fired = Trackers("hideaway-test-rewarded");
    return std::find(fired.begin(), fired.end(), "close") != fired.end();
  }));
  const std::vector<std::string> fired = Trackers("hideaway-test-rewarded");
  EXPECT_EQ(std::count(fired.begin(), fired.end(), "complete"), 1);
}

}  // namespace
