// Interstitials and rewarded videos: the walk over the configured sources, the switches, and the
// networks' initialisation.

#include <set>
#include <vector>

#include "ads/MediationFixture.h"
#include "platform/core/Services.h"

namespace ads_test {
namespace {

// Checks which source a full-screen request ends up showing, and what must hold before one may
// show. The table-driven part gives each source its own fill, writes a priority list into the
// shared data record, boots the manager and makes one request, then reads the outcome from the
// trace's "ad" events and the overlay. The single tests that follow change one condition each:
// switches, network state, test mode, or the life of a rewarded ad. Nearly all clear the trace
// after booting, so start-up events cannot be counted as results.
struct WalkCase {
  const char* name;
  // Position is priority, value is source: 0 is the placement network, 1 to 6 are the tiers. In
  // FirstFilledInListOrder the walk passes 6 and 5, which have no ad, and stops at 4 (SuperMed),
  // although 2 is filled as well.
  std::vector<int> order;  // PI1..PI7 or PR1..PR7
  std::set<int> filled;    // sources whose ads fill
  const char* expected;    // the source shown, or "" for none
};

const std::set<int> kAllSources = {0, 1, 2, 3, 4, 5, 6};

// One source of each number alone filled, first in the list, then lists that skip and repeat.
const WalkCase kWalks[] = {
    {"PlacementFirst", {0, 1, 2, 3, 4, 5, 6}, {0}, "placement"},
    {"UltraHighFirst", {1, 2, 3, 4, 5, 6, 0}, {1}, "UltraHigh"},
    {"SuperHighFirst", {2, 1, 3, 4, 5, 6, 0}, {2}, "SuperHigh"},
    {"SimpleHighFirst", {3, 1, 2, 4, 5, 6, 0}, {3}, "SimpleHigh"},
    {"SuperMedFirst", {4, 1, 2, 3, 5, 6, 0}, {4}, "SuperMed"},
    {"SimpleMedFirst", {5, 1, 2, 3, 4, 6, 0}, {5}, "SimpleMed"},
    {"SimpleLowFirst", {6, 1, 2, 3, 4, 5, 0}, {6}, "SimpleLow"},
    {"FirstFilledInListOrder", {6, 5, 4, 3, 2, 1, 0}, {2, 4}, "SuperMed"},
    {"UnfilledSourcesPassed", {1, 2, 3, 4, 5, 6, 0}, {0}, "placement"},
    {"OutOfRangeValuesSkipped", {-1, 7, 99, 2, 1, 1, 1}, {1, 2}, "SuperHigh"},
    {"NothingFilled", {1, 2, 3, 4, 5, 6, 0}, {}, ""},
    {"FilledSourceNotListed", {1, 1, 2, 2, 3, 3, 0}, {6}, ""},
    // Every source filled: only the order decides, and the first entry is never passed over.
    {"AllFilledDefaultOrder", {1, 2, 3, 4, 5, 6, 0}, kAllSources, "UltraHigh"},
    {"AllFilledPlacementFirst", {0, 6, 5, 4, 3, 2, 1}, kAllSources, "placement"},
    {"AllFilledLowestTierFirst", {6, 1, 0, 2, 3, 4, 5}, kAllSources, "SimpleLow"},
    {"AllFilledShuffled", {3, 0, 5, 1, 6, 2, 4}, kAllSources, "SimpleHigh"},
};

class WalkTest : public MediationFixture, public ::testing::WithParamInterface<std::tuple<WalkCase, const char*>> {
 protected:
  // Writes all seven entries without checking the length, so each row's order must hold at least
  // seven values. Interstitials and rewarded videos have separate lists, and only the one for the
  // format under test is changed.
  static void SetOrder(MonetizationData& d, const std::string& format, const std::vector<int>& o) {
    int* slots[] = {&d.PI1, &d.PI2, &d.PI3, &d.PI4, &d.PI5, &d.PI6, &d.PI7};
    int* rewarded[] = {&d.PR1, &d.PR2, &d.PR3, &d.PR4, &d.PR5, &d.PR6, &d.PR7};
    for (std::size_t i = 0; i < 7; ++i) *(format == "rewarded" ? rewarded : slots)[i] = o[i];
  }
  void Show(const std::string& format) {
    // The rewarded call takes no switch argument; its switch is data.RewardedVideo, left at its
    // default here.
    if (format == "rewarded") manager->ShowRewarded();
    else manager->ShowInterstitial(true);
  }
};

TEST_P(WalkTest, ShowsTheFirstListedSourceWithAnAd) {
  const auto& [c, format] = GetParam();
  engine::AdProfile profile = FillingProfile();
  // Gives every source an explicit entry, so the filling default decides nothing: with filled =
  // {2, 4}, sources 2 and 4 get 1.0 and the other five 0.0.
  for (int source = 0; source <= 6; ++source)
    profile.Set(SourceId(source, format), {c.filled.contains(source) ? 1.0 : 0.0, 0.05, 0});
  SetOrder(data, format, c.order);
  Boot(profile);
  ClearTrace();

  Show(format);

  const auto shown = Events("ad");
  // The expected name is a C string, so emptiness is tested on its first character; comparing it
  // with "" would compare pointers.
  if (*c.expected == '\0') {
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(shown.empty()) << shown.front().dump();
    EXPECT_FALSE(engine().services().ads.overlay().fullScreenShowing());
  } else {
    // Must be an ASSERT: after a failed EXPECT the lines below would still index an empty list.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["format"], format);
    EXPECT_EQ(shown[0]["source"], c.expected);
    EXPECT_TRUE(engine().services().ads.overlay().fullScreenShowing());
  }
}

// Sixteen rows times two formats give 32 tests, with names such as AllFilledShuffled_rewarded. Row
// names must stay unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sources, WalkTest,
                         ::testing::Combine(::testing::ValuesIn(kWalks), ::testing::Values("interstitial", "rewarded")),
                         [](const auto& param) {
                           return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param);
                         });

class FullScreenMediationTest : public MediationFixture {};

TEST_F(FullScreenMediationTest, EachVisitOfAnUnloadedTierStartsALoadSoATierListedTwiceLoadsTwice) {
  engine::AdProfile profile = FillingProfile();
  // With no fill anywhere, no visit can end the walk early, so the whole list is gone through.
  profile.SetDefault({0.0, 0.05, 0});
  data.PI1 = 3;
  data.PI2 = 3;
  data.PI3 = 5;
  // -1 matches no source, which leaves tiers 3 and 5 as the only ones the walk can visit.
  data.PI4 = data.PI5 = data.PI6 = data.PI7 = -1;
  Boot(profile);
  // Booting already makes requests of its own, so the checks compare against these counts instead
  // of absolute numbers.
  const int simpleHigh = Requests(SourceId(3, "interstitial"));
  const int simpleMed = Requests(SourceId(5, "interstitial"));
  const int superHigh = Requests(SourceId(2, "interstitial"));

  manager->ShowInterstitial(true);

  // No frame runs between the show and this count, so the second visit asks again while the first
  // request is still unanswered.
  EXPECT_EQ(Requests(SourceId(3, "interstitial")), simpleHigh + 2);
  EXPECT_EQ(Requests(SourceId(5, "interstitial")), simpleMed + 1);
  EXPECT_EQ(Requests(SourceId(2, "interstitial")), superHigh) << "a tier not in the list is not asked";
  EXPECT_TRUE(Events("ad").empty());
}

TEST_F(FullScreenMediationTest, SwitchesOffShowNothingWhateverIsLoaded) {
  Boot(FillingProfile());
  ClearTrace();
  manager->ShowInterstitial(false);
  // Changed after booting, so the test also needs the manager to read this switch at the time of
  // the call.
  data.RewardedVideo = false;
  manager->ShowRewarded();
  // Half a second of game time, so that an ad or reward arriving late would be seen too.
  Frames(30);
  EXPECT_TRUE(Events("ad").empty());
  EXPECT_TRUE(Events("reward").empty());
  EXPECT_FALSE(engine().services().ads.overlay().fullScreenShowing());
}

// The ad-unit tiers serve only once their network is up: before that, only the placement network.
TEST_F(FullScreenMediationTest, ANetworkNotYetInitialisedIsSkipped) {
  Boot(FillingProfile());
  const int ultraHighRequests = Requests(SourceId(1, "interstitial"));
  // Cleared by hand once the tiers have had time to load, so it is the flag and not a lack of ads
  // that rules them out.
  manager->UnitNetworkInitialized = false;
  ClearTrace();

  manager->ShowInterstitial(true);  // PI1..PI6 are the tiers, PI7 the placement network
  ASSERT_EQ(Events("ad").size(), 1u);
  EXPECT_EQ(Events("ad")[0]["source"], "placement");
  EXPECT_EQ(Requests(SourceId(1, "interstitial")), ultraHighRequests) << "an uninitialised tier is not even asked";

  // The first ad is closed before the second request, so the empty trace below cannot be put down
  // to an ad still on screen.
  ASSERT_TRUE(CloseShownAd());
  manager->PlacementNetworkInitialized = false;
  ClearTrace();
  manager->ShowInterstitial(true);
  EXPECT_TRUE(Events("ad").empty());
}

TEST_F(FullScreenMediationTest, APlacementNetworkThatFailsToStartIsNeverUsed) {
  // The setup step runs before the first frame, hence before the networks start. Boot accepts an
  // empty app id in place of the placement flag; otherwise its wait would run out.
  Boot(FillingProfile(), [](MonetizationManager& m) { m.PlacementAppId.clear(); });
  EXPECT_FALSE(manager->PlacementNetworkInitialized);
  data.PI1 = 0;
  ClearTrace();
  manager->ShowInterstitial(true);
  ASSERT_EQ(Events("ad").size(), 1u);
  EXPECT_EQ(Events("ad")[0]["source"], "SuperHigh") << "PI2 follows straight on from an unusable PI1";
}

TEST_F(FullScreenMediationTest, TestModeServesTheSampleUnitsFromEveryTier) {
  data.isTesting = true;
  // Ordinary ids never fill under this profile, so an ad that does show must come from a sample
  // unit.
  engine::AdProfile nothingFills;
  nothingFills.SetDefault({0.0, 0.05, 0});
  Boot(nothingFills);
  for (int tier = 0; tier < 6; ++tier) {
    EXPECT_EQ(Tier(tier).InterstitialAdID, manager->ITID);
    EXPECT_EQ(Tier(tier).BannerAdId, manager->BTID);
  }
  ClearTrace();
  manager->ShowRewarded();
  ASSERT_EQ(Events("ad").size(), 1u);
  EXPECT_EQ(Events("ad")[0]["source"], "UltraHigh") << "sample units always fill";
}

// The ad-unit network's reward reaches the game on the main thread once the video has played to its
// end and been closed: never while it is still on screen.
TEST_F(FullScreenMediationTest, ARewardedAdPaysOnceWhenWatchedToItsEndThenReloads) {
  Boot(FillingProfile());
  // Taken before the show, so the reload after closing can be recognised as exactly one more
  // request.
  const int requests = Requests(SourceId(1, "rewarded"));
  ClearTrace();
  manager->ShowRewarded();
  ASSERT_TRUE(engine().services().ads.overlay().fullScreenShowing());
  engine::GameObject* close = engine().FindByPath(engine::AdOverlay::kCloseButtonPath);
  ASSERT_NE(close, nullptr);
  EXPECT_FALSE(close->activeSelf()) << "a rewarded ad cannot be closed before its end";

  // The limit turns the video's length into frames at 60 a second, plus ten to spare. The wait
  // ends as soon as the close button becomes active.
  ASSERT_TRUE(
      Until([&] { return close->activeSelf(); }, static_cast<int>(engine::AdSimulator::kRewardedSeconds * 60) + 10));
  Frames(30);
  EXPECT_TRUE(Events("reward").empty()) << "not paid while the video is on screen";
  ASSERT_TRUE(CloseShownAd());
  ASSERT_TRUE(Until([&] { return !Events("reward").empty(); }));
  ASSERT_TRUE(Until([&] { return Requests(SourceId(1, "rewarded")) == requests + 1; })) << "a closed ad is reloaded";
  // Waits on after the first payment, so a second one would be caught by the final count, which
  // covers everything since the trace was cleared.
  Frames(30);
  EXPECT_EQ(Events("reward").size(), 1u);
}

}  // namespace
}  // namespace ads_test
