// The two adapters on the simulated networks: loads a query starts, flags after a show, placement
// ids compared exactly, and rewards whatever the completion state.

#include <thread>

#include "ads/MediationFixture.h"
#include "platform/core/Services.h"

namespace ads_test {
namespace {

using KestrionMonetization::PlacementNetworkMonetization;

class AdapterTest : public MediationFixture {};

TEST_F(AdapterTest, EachQueryOfAnUnloadedTierStartsALoad) {
  engine::AdProfile profile = FillingProfile();
  // A fill of 0 keeps the tier unloaded, so both queries below find nothing ready.
  profile.Set(SourceId(1, "interstitial"), {0.0, 0.05, 0});
  Boot(profile);
  UnitNetworkMonetization& tier = Tier(0);
  // Booting may already have requested this id, so the test measures the increase and not the
  // total.
  const int before = Requests(tier.InterstitialAdID);

  EXPECT_FALSE(tier.IsInterstitialLoaded());
  EXPECT_FALSE(tier.IsInterstitialLoaded());
  // No frame is run between the two queries, so the first load is still unanswered when the second
  // asks. Each still adds a request: queries are not merged with a load under way.
  EXPECT_EQ(Requests(tier.InterstitialAdID), before + 2);
}

// The flag changes only on load answers: after a show and a close it stays true until the reload
// answers, though there is nothing to show meanwhile.
TEST_F(AdapterTest, AShownAndClosedInterstitialStillCountsAsLoadedUntilTheReloadAnswers) {
  engine::AdProfile profile = FillingProfile();
  profile.Set(SourceId(1, "interstitial"), {1.0, 0.05, 0});
  Boot(profile);
  UnitNetworkMonetization& tier = Tier(0);
  ASSERT_TRUE(tier.IsInterstitialLoaded());
  tier.ShowInterstitial();
  ASSERT_TRUE(CloseShownAd());
  // Swapped only after the first load has filled and been shown. From here a request fails after
  // one second, which leaves a stretch where the reload is out but unanswered; the flag is checked
  // in that stretch.
  engine().services().ads.SetProfile([] {
    engine::AdProfile failing;
    failing.SetDefault({0.0, 1.0, 0});
    return failing;
  }());
  // The first request was the load that filled, so a count of two means the reload has gone out.
  ASSERT_TRUE(Until([&] { return Requests(tier.InterstitialAdID) >= 2; }));
  EXPECT_TRUE(tier.InterstitialLoaded);
  tier.ShowInterstitial();
  EXPECT_FALSE(engine().services().ads.overlay().fullScreenShowing()) << "the reload has not filled yet";
  // The failed answer, due after a second, is what finally clears the flag.
  ASSERT_TRUE(Until([&] { return !tier.InterstitialLoaded; }, 120));
}

TEST_F(AdapterTest, PlacementIdsAreComparedExactlyInterstitialFirst) {
  // The third case differs from the interstitial id only in letter case and matches neither. The
  // fourth gives both kinds one id, and only the interstitial becomes ready because it is compared
  // first.
  struct Case {
    const char* interstitial;
    const char* rewarded;
    const char* reported;
    bool interstitialReady;
    bool rewardedReady;
  } const cases[] = {
      {"Int", "Rew", "Int", true, false},
      {"Int", "Rew", "Rew", false, true},
      {"Int", "Rew", "int", false, false},
      {"Same", "Same", "Same", true, false},
  };
  Create(FillingProfile());
  for (const Case& c : cases) {
    PlacementNetworkMonetization adapter(engine().services().ads, "app", c.interstitial, c.rewarded, false);
    // The report comes from a second thread, as from a network's own thread. Joining it and then
    // running one frame lets the main thread take the change over before the flags are read.
    std::thread sdkThread([&] { adapter.OnPlacementLoaded(c.reported); });
    sdkThread.join();
    Frames(1);
    EXPECT_EQ(adapter.isInterstitialReady, c.interstitialReady) << c.reported;
    EXPECT_EQ(adapter.isRewardedReady, c.rewardedReady) << c.reported;
    std::thread failing([&] { adapter.OnPlacementFailedToLoad(c.reported, "NO_FILL", ""); });
    failing.join();
    Frames(1);
    // In the case where no id matched, neither flag was set, so this also checks that an unknown
    // id's failure sets nothing.
    EXPECT_FALSE(adapter.isInterstitialReady || adapter.isRewardedReady) << c.reported;
  }
}

TEST_F(AdapterTest, ARewardedPlacementPaysWhateverItsCompletionState) {
  using State = engine::PlacementShowCompletionState;
  Create(FillingProfile());
  PlacementNetworkMonetization adapter(engine().services().ads, "app", "Int", "Rew", false);
  adapter.onReward = manager->onReward;  // as the mediation manager hands it to its own
  for (const State state : {State::Completed, State::Skipped, State::Unknown}) {
    std::thread sdkThread([&] {
      adapter.OnPlacementShowComplete("Rew", state);
      adapter.OnPlacementShowComplete("Int", state);
    });
    sdkThread.join();
    EXPECT_TRUE(Events("reward").empty()) << "the reward waits for the main thread";
    Frames(1);
    EXPECT_EQ(Events("reward").size(), 1u) << "only the rewarded placement pays";
    ClearTrace();
  }
}

// The whole banner and app-open interface is called in its usual order; each call must leave the
// overlay without a view or a full-screen ad.
TEST_F(AdapterTest, APlacementAdapterHasNoBannersOrAppOpenAd) {
  Create(FillingProfile());
  PlacementNetworkMonetization adapter(engine().services().ads, "app", "Int", "Rew", false);
  adapter.AssignBannerPosition(1);
  adapter.LoadBanner();
  adapter.ShowBanner();
  adapter.AssignBigBannerPosition(1);
  adapter.ShowBigBanner();
  adapter.LoadAppOpen();
  adapter.ShowAppOpen();
  EXPECT_EQ(engine().FindByPath("AdOverlay/BannerView0"), nullptr);
  EXPECT_FALSE(engine().services().ads.overlay().fullScreenShowing());
}

// An adapter that goes away with notifications still on their way hears none of them.
TEST_F(AdapterTest, NotificationsInFlightWhenAnAdapterGoesAwayAreDropped) {
  engine::AdProfile slow = FillingProfile();
  // Answers take 0.2 seconds, so they fall due only after the inner scopes have destroyed the
  // adapters that asked.
  slow.SetDefault({1.0, 0.2, 0});
  Create(slow);
  {
    UnitNetworkMonetization tier(engine().services().ads, "i", "r", "b", "bb", 320, 50, 300, 250, 0);
    tier.LoadInterstitial();
    tier.LoadRewarded();
    tier.AssignBannerPosition(0);
  }
  { PlacementNetworkMonetization adapter(engine().services().ads, "app", "Int", "Rew", true); }
  // Runs the frames in which the late answers fall due, with both adapters already gone.
  Frames(60);
  // There is no value to compare: the test passes if the frames above finish without a callback
  // reaching a destroyed adapter.
  SUCCEED();
}

}  // namespace
}  // namespace ads_test
