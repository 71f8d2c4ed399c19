// Banners and big banners: which tier's view is on screen as tiers load and fail and screens ask.

#include <set>
#include <sstream>
#include <vector>

#include "ads/MediationFixture.h"
#include "platform/core/Services.h"

namespace ads_test {
namespace {

using Kind = bool;  // true: big banner
constexpr Kind kBanner = false;
constexpr Kind kBigBanner = true;

class BannerFixture : public MediationFixture {
 protected:
  // Banner views that never fill by themselves, so only the steps of a case report loads.
  static engine::AdProfile SilentBanners() {
    // Starts from the filling profile and silences just the banner ids, both kinds for all six
    // tiers, so other ad types still load as usual.
    engine::AdProfile profile = FillingProfile();
    for (int tier = 0; tier < 6; ++tier) {
      profile.Set(BannerId(tier), {0.0, 0.05, 0});
      profile.Set(BannerId(tier, true), {0.0, 0.05, 0});
    }
    return profile;
  }

  // Returns the optional itself, so a caller can tell a tier that has no view yet from one whose
  // view is hidden.
  std::optional<engine::BannerView>& View(int tier, Kind big) {
    return big ? Tier(tier).bigbannerAd : Tier(tier).bannerAd;
  }

  // Collects every visible tier and not just the selected one, so a view left on screen by mistake
  // shows up as an extra member.
  std::set<int> Visible(Kind big) {
    std::set<int> shown;
    for (int tier = 0; tier < 6; ++tier)
      if (View(tier, big) && View(tier, big)->visible()) shown.insert(tier);
    return shown;
  }

  // One step of a case: "L3" tier 3 loaded, "F3" tier 3 failed, "W" the screen wants the banner,
  // "N" it does not (ShowBanner(false)), "H" HideBanner, "S5" tier 5's view shown directly.
  void Step(const std::string& step, Kind big) {
    // Steps without a number get tier 0, which their branches do not use; "L3" gives 3.
    const int tier = step.size() > 1 ? std::stoi(step.substr(1)) : 0;
    MonetizationManager& m = *manager;
    switch (step[0]) {
      case 'L': big ? m.BigBannerPriority(tier) : m.BannerPriority(tier); break;
      case 'F': big ? m.OnBigBannerLoadFail(tier) : m.OnBannerLoadFail(tier); break;
      case 'W': big ? m.ShowBigBanner(true) : m.ShowBanner(true); break;
      case 'N': big ? m.ShowBigBanner(false) : m.ShowBanner(false); break;
      case 'H': big ? m.HideBigBanner() : m.HideBanner(); break;
      // The int argument picks the overload that shows one tier's view. The bool overload used for
      // 'W' and 'N' changes the screen's wish instead, so tier must stay an int.
      case 'S': big ? m.ShowBigBanner(tier) : m.ShowBanner(tier); break;
      // FAIL returns from the function it stands in and so needs a void one; the steps after an
      // unknown one still run.
      default: FAIL() << "unknown step " << step;
    }
  }
};

struct BannerCase {
  const char* name;
  const char* steps;
  // The tiers on screen after the last step, which can differ from the selected one: "S5" shows a
  // view without selecting it.
  std::set<int> visible;
  // Stays 0 until a load moves it. A failure alone does not change it: after "W L1 L3 F1" it is
  // still 1, though only tier 3 is left in the list.
  int selected;
  // Kept in order of arrival, not sorted, and without duplicates: "L3 L1" gives {3, 1}, and three
  // reports of tier 2 give {2}.
  std::vector<int> loaded;
};

// Selection is worked out again on a load, not on a failure. In "W L1 L3 F1 L4" the list goes {1},
// {1, 3}, {3}, {3, 4}; tier 1 stays up through its failure, and the load of tier 4 moves the
// display to 3, the lowest number left.
const BannerCase kCases[] = {
    {"FirstLoadOfTier0ShowsAndHidesNothing", "L0", {}, 0, {0}},
    {"Tier0ShownWhenWanted", "W L0", {0}, 0, {0}},
    {"Tier3ThenTier1WhileWanted", "W L3 L1", {1}, 1, {3, 1}},
    {"BetterTierWhileNotWantedShowsAtTheNextWish", "L3 L1 W", {1}, 1, {3, 1}},
    {"WorseTierLoadingChangesNothing", "W L1 L4", {1}, 1, {1, 4}},
    {"RepeatedReportsOfOneTierChangeNothing", "W L2 L2 L2", {2}, 2, {2}},
    {"FailedReloadKeepsTheSelectedTier", "W L1 L3 F1", {1}, 1, {3}},
    {"NextLoadMovesToTheBestRemaining", "W L1 L3 F1 L4", {3}, 3, {3, 4}},
    {"FailedTierComesBackWithItsNextLoad", "W L1 F1 L1", {1}, 1, {1}},
    {"NotWantedHidesOnlyTheSelectedView", "W L2 S5 N", {5}, 2, {2}},
    {"HideBannerHidesTheSelectedView", "W L2 H", {}, 2, {2}},
    {"WantedTwiceShowsTheSameView", "W L2 W W", {2}, 2, {2}},
    {"NothingLoadedShowsTheEmptyTier0View", "W", {0}, 0, {}},
};

class BannerStepsTest : public BannerFixture, public ::testing::WithParamInterface<std::tuple<BannerCase, Kind>> {};

TEST_P(BannerStepsTest, ShowsTheViewOfTheBestLoadedTier) {
  const auto& [c, big] = GetParam();
  Boot(SilentBanners());
  std::istringstream steps(c.steps);
  // The steps run back to back with no frame between them, so the manager must have the right view
  // up as soon as each call returns.
  for (std::string step; steps >> step;) Step(step, big);

  EXPECT_EQ(Visible(big), c.visible);
  EXPECT_EQ(big ? manager->MinNumberBigBannerList : manager->MinNumberBannerList, c.selected);
  EXPECT_EQ(big ? manager->CurrentBigBannerPriorities : manager->CurrentBannerPriorities, c.loaded);
  EXPECT_TRUE(Visible(!big).empty()) << "the other kind is independent";
}

INSTANTIATE_TEST_SUITE_P(Steps, BannerStepsTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values(kBanner, kBigBanner)),
                         [](const auto& param) {
                           // Each case runs once for each kind, and test names must be unique
                           // within a suite, hence the suffix.
                           return std::string(std::get<0>(param.param).name) +
                                  (std::get<1>(param.param) ? "_BigBanner" : "_Banner");
                         });

class BannerMediationTest : public BannerFixture {};

// Through the simulated network: tier 3 answers first, tier 1 two seconds later.
TEST_F(BannerMediationTest, DisplayMovesFromTier3ToTier1AsTheyLoad) {
  // Tiers 3 and 1 are the only ones given a fill, so no other tier can take part in the selection.
  engine::AdProfile profile = SilentBanners();
  profile.Set(BannerId(3), {1.0, 0.05, 0});
  profile.Set(BannerId(1), {1.0, 2.0, 0});
  Boot(profile);
  ASSERT_TRUE(Until([&] { return manager->MinNumberBannerList == 3; }));
  EXPECT_TRUE(Visible(kBanner).empty()) << "no screen has asked for a banner yet";
  // Drops what booting recorded, so the toggles compared below start with the wish.
  ClearTrace();

  manager->ShowBanner(true);
  EXPECT_EQ(Visible(kBanner), std::set<int>{3});
  // Nothing is called in this wait: tier 1's own answer must move the display.
  ASSERT_TRUE(Until([&] { return manager->MinNumberBannerList == 1; }, 300));
  EXPECT_EQ(Visible(kBanner), std::set<int>{1});

  std::vector<std::pair<bool, int>> toggles;
  for (const auto& e : Events("banner"))
    if (e["kind"] == "banner") toggles.emplace_back(e["shown"].get<bool>(), e["tier"].get<int>());
  // The order matters as well as the content: tier 3 is hidden before tier 1 is shown, so two
  // banners are never up together.
  EXPECT_EQ(toggles, (std::vector<std::pair<bool, int>>{{true, 3}, {false, 3}, {true, 1}}));
  ASSERT_TRUE(View(1, kBanner)->view());
  EXPECT_TRUE(View(1, kBanner)->view()->transform().GetChild(0).gameObject().activeSelf()) << "its fill is on show";
}

TEST_F(BannerMediationTest, CallsBeforeTheNetworkHasInitialisedAreDropped) {
  Create(FillingProfile());
  manager->ShowBanner(true);
  manager->ShowBigBanner(true);
  EXPECT_FALSE(manager->CanShowBanner);
  EXPECT_FALSE(manager->CanShowBigBanner);
  manager->HideBanner();  // no views yet: nothing to hide
  manager->HideBigBanner();

  // Waits until all six tiers have loaded; only then would a remembered wish have something to
  // show, which makes the empty screen below meaningful.
  ASSERT_TRUE(Until([&] { return manager->UnitNetworkInitialized && manager->CurrentBannerPriorities.size() == 6; }));
  Frames(10);
  EXPECT_TRUE(Visible(kBanner).empty()) << "the early wish is not remembered";
  EXPECT_TRUE(Visible(kBigBanner).empty());
  // A fresh wish works at once and picks tier 0, the lowest of the six, so the early call was
  // dropped without blocking later ones.
  manager->ShowBanner(true);
  EXPECT_EQ(Visible(kBanner), std::set<int>{0});
}

// The routines pass every 20 s of game time: a new position reaches the tiers then, but the views
// stay where they were created.
TEST_F(BannerMediationTest, ReloadRoutinesPassEveryTwentySecondsWithoutMovingTheViews) {
  // Set before the views are created, so those start at the entries for 0 and 3: top left for the
  // banner, bottom right for the big one.
  Boot(SilentBanners(), [](MonetizationManager& m) {
    m.BPos = 0;
    m.BBPos = 3;
  });
  const double initialisedAt = engine().time().time;
  manager->BPos = 5;
  manager->BBPos = 1;
  // Stops a second short of the pass, to show that the new indices have not reached the tiers
  // early.
  ASSERT_TRUE(Until([&] { return engine().time().time >= initialisedAt + 19; }, 20 * 60));
  EXPECT_EQ(Tier(2).BannerAdPositions, engine::AdPosition::TopLeft);
  EXPECT_EQ(Tier(2).BigBannerAdPositions, engine::AdPosition::BottomRight);

  // Waiting on one tier's banner position is enough to catch the pass; the big banner's must have
  // changed by then too.
  ASSERT_TRUE(Until([&] { return Tier(2).BannerAdPositions == engine::AdPosition::BottomRight; }, 3 * 60));
  EXPECT_EQ(Tier(2).BigBannerAdPositions, engine::AdPosition::TopRight);
  // The tier's stored position has moved on, but the view keeps the one it was created with.
  EXPECT_EQ(Tier(2).bannerAd->position(), engine::AdPosition::TopLeft);
  EXPECT_EQ(Tier(2).bigbannerAd->position(), engine::AdPosition::BottomRight);

  // A second change shows that the routine repeats; the wait is a little longer than one full
  // interval.
  manager->BPos = 3;
  ASSERT_TRUE(Until([&] { return Tier(5).BannerAdPositions == engine::AdPosition::BottomLeft; }, 21 * 60))
      << "the routine keeps passing";
}

struct PositionCase {
  int index;
  engine::AdPosition banner;
  engine::AdPosition bigBanner;
};

// Out-of-table indices keep the position (bottom centre at first) and still create the view.
TEST_F(BannerMediationTest, PositionIndicesFollowTheirTablesAndOthersKeepThePosition) {
  using P = engine::AdPosition;
  // Index 5 tells the two tables apart: it is the banner's last entry, bottom right, but lies past
  // the end of the big banner's, which therefore stays at the bottom. 6 and -1 lie outside both.
  const PositionCase cases[] = {{0, P::TopLeft, P::TopLeft},     {1, P::Top, P::TopRight},
                                {2, P::TopRight, P::BottomLeft}, {3, P::BottomLeft, P::BottomRight},
                                {4, P::Bottom, P::Bottom},       {5, P::BottomRight, P::Bottom},
                                {6, P::Bottom, P::Bottom},       {-1, P::Bottom, P::Bottom}};
  Create(SilentBanners());
  for (const PositionCase& c : cases) {
    // Each index needs a new tier because an index outside the table keeps the previous position:
    // on a shared tier, 6 would follow 5 and give bottom right instead of bottom.
    UnitNetworkMonetization tier(engine().services().ads, "i", "r", BannerId(0), BannerId(0, true), 320, 50, 300, 250,
                                 0);
    tier.AssignBannerPosition(c.index);
    tier.AssignBigBannerPosition(c.index);
    ASSERT_TRUE(tier.bannerAd && tier.bigbannerAd) << c.index;
    EXPECT_EQ(tier.bannerAd->position(), c.banner) << c.index;
    EXPECT_EQ(tier.bigbannerAd->position(), c.bigBanner) << c.index;
    EXPECT_FALSE(tier.bannerAd->visible()) << "views are created hidden";
  }
}

}  // namespace
}  // namespace ads_test
