// The game manager's hooks turn each screen's switches into banner calls and each ad button's
// switch into an interstitial request.

#include "ads/MediationFixture.h"

namespace ads_test {
namespace {

using Toggles = std::vector<std::string>;  // "banner +0", "bigbanner -0", …

// Runs the game manager's screen and button hooks against a booted mediation manager and checks
// what they cause. For screens, a row sets its switches in the shared data record, calls one hook,
// and has the resulting banner events turned into short strings to compare with the expected list.
// For buttons, the tests call the hooks directly and count the "ad" events, with all switches on,
// all off, or one off at a time. The game manager exists only after Boot, so every hook call must
// come after it.
struct HookCase {
  const char* name;
  // A plain function pointer, so a row's lambda cannot capture anything and has to work through
  // the record it is given.
  void (*setSwitches)(MonetizationData&);
  void (*hook)(GameManager&);
  Toggles expected;
};

// A switch that a row does not mention keeps its default. SettingBigBannerOff clears only
// SettingBB, so the small banner still shows ("banner +0") while the big one is hidden ("bigbanner
// -0"). The order of the strings counts: HideBanners hides the big banner first, whereas the
// screen hooks deal with the small one first.
const HookCase kHooks[] = {
    {"FirstLoadingBothOn",
     [](MonetizationData&) {},
     [](GameManager& g) { g.FirstLoadingStart(); },
     {"banner +0", "bigbanner +0"}},
    {"SettingBigBannerOff",
     [](MonetizationData& d) { d.SettingBB = false; },
     [](GameManager& g) { g.SettingStart(); },
     {"banner +0", "bigbanner -0"}},
    {"MainMenuHidesTheBigBannerWhateverTheSwitches",
     [](MonetizationData& d) { d.MainMenuB = false; },
     [](GameManager& g) { g.MainMenuStart(); },
     {"banner -0", "bigbanner -0"}},
    {"LevelSelection",
     [](MonetizationData&) {},
     [](GameManager& g) { g.LevelSelectionStart(); },
     {"banner +0", "bigbanner -0"}},
    {"PauseOpens",
     [](MonetizationData& d) { d.PauseB = false; },
     [](GameManager& g) { g.PauseStart(true); },
     {"banner -0", "bigbanner +0"}},
    {"ResumeIsGameplay",
     [](MonetizationData& d) { d.GamePlayB = false; },
     [](GameManager& g) { g.PauseStart(false); },
     {"banner -0", "bigbanner -0"}},
    {"WatchVideoClosedIsGameplay",
     [](MonetizationData&) {},
     [](GameManager& g) { g.WatchVideoStart(false); },
     {"banner +0", "bigbanner -0"}},
    {"Complete",
     [](MonetizationData& d) { d.CompleteB = false; },
     [](GameManager& g) { g.CompleteStart(); },
     {"banner -0", "bigbanner +0"}},
    {"HideBanners", [](MonetizationData&) {}, [](GameManager& g) { g.HideBanners(); }, {"bigbanner -0", "banner -0"}},
    // Each screen's own two switches off: a hook that read another screen's switch would show.
    {"FirstLoadingBothOff",
     [](MonetizationData& d) { d.FirstSceneB = d.FirstSceneBB = false; },
     [](GameManager& g) { g.FirstLoadingStart(); },
     {"banner -0", "bigbanner -0"}},
    {"SettingBothOff",
     [](MonetizationData& d) { d.SettingB = d.SettingBB = false; },
     [](GameManager& g) { g.SettingStart(); },
     {"banner -0", "bigbanner -0"}},
    {"InfoBothOff",
     [](MonetizationData& d) { d.InfoB = d.InfoBB = false; },
     [](GameManager& g) { g.InfoStart(); },
     {"banner -0", "bigbanner -0"}},
    {"ExitBothOff",
     [](MonetizationData& d) { d.ExitB = d.ExitBB = false; },
     [](GameManager& g) { g.ExitStart(); },
     {"banner -0", "bigbanner -0"}},
    {"LoadingBothOff",
     [](MonetizationData& d) { d.LoadingB = d.LoadingBB = false; },
     [](GameManager& g) { g.LoadingStart(); },
     {"banner -0", "bigbanner -0"}},
    {"LevelSelectionBannerOff",
     [](MonetizationData& d) { d.LevelSelectionB = false; },
     [](GameManager& g) { g.LevelSelectionStart(); },
     {"banner -0", "bigbanner -0"}},
    {"PauseBothOff",
     [](MonetizationData& d) { d.PauseB = d.PauseBB = false; },
     [](GameManager& g) { g.PauseStart(true); },
     {"banner -0", "bigbanner -0"}},
    {"WatchVideoBothOff",
     [](MonetizationData& d) { d.WatchVideoB = d.WatchVideoBB = false; },
     [](GameManager& g) { g.WatchVideoStart(true); },
     {"banner -0", "bigbanner -0"}},
    {"CompleteBothOff",
     [](MonetizationData& d) { d.CompleteB = d.CompleteBB = false; },
     [](GameManager& g) { g.CompleteStart(); },
     {"banner -0", "bigbanner -0"}},
    {"FailBothOff",
     [](MonetizationData& d) { d.FailB = d.FailBB = false; },
     [](GameManager& g) { g.FailStart(); },
     {"banner -0", "bigbanner -0"}},
};

class HookBannersTest : public MediationFixture, public ::testing::WithParamInterface<HookCase> {};

TEST_P(HookBannersTest, ShowsOrHidesEachKindByTheScreensSwitches) {
  const HookCase& c = GetParam();
  // Set before booting, so the managers start with the row's switches already in place.
  c.setSwitches(data);
  Boot(FillingProfile());
  // Drops any banner events from start-up, which would otherwise lengthen the list compared below.
  ClearTrace();
  c.hook(*GameManager::instance);
  Toggles toggles;
  // Read straight after the hook with no frame in between, so the banner calls must be made within
  // the hook itself. A shown small banner of tier 0 becomes "banner +0".
  for (const auto& e : Events("banner"))
    toggles.push_back(e["kind"].get<std::string>() + (e["shown"].get<bool>() ? " +" : " -") +
                      std::to_string(e["tier"].get<int>()));
  // Compares whole lists, so a missing, extra or swapped call fails as well as a wrong one.
  EXPECT_EQ(toggles, c.expected);
}

// Row names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Hooks, HookBannersTest, ::testing::ValuesIn(kHooks),
                         [](const auto& param) { return std::string(param.param.name); });

class GameManagerAdHooksTest : public MediationFixture {
 protected:
  // Calls the seven button hooks in turn, closing whatever each one shows before the next, so that
  // every button starts with a free screen. Needs a booted engine.
  void PressEveryAdButton() {
    GameManager& g = *GameManager::instance;
    // Pointers to member functions let one loop cover all the buttons; a new button hook has to be
    // added to this list and to the counts and tables that go with it.
    for (void (GameManager::*hook)() :
         {&GameManager::ExitBtnAd, &GameManager::PlayBtnAd, &GameManager::LevelBtnAd, &GameManager::PauseBtnAd,
          &GameManager::CompleteBtnAd, &GameManager::FailBtnAd, &GameManager::HomeBtnAd}) {
      (g.*hook)();
      // The result is ignored on purpose: with the switches off there is no ad to close and the
      // call simply returns false.
      CloseShownAd();
      Frames(30);  // the closed tier reloads
    }
  }
};

TEST_F(GameManagerAdHooksTest, EveryButtonWithItsSwitchOnShowsAnInterstitial) {
  Boot(FillingProfile());
  ClearTrace();
  PressEveryAdButton();
  // One ad for each of the seven buttons. The total does not say which button failed; the
  // per-button test further down names it.
  EXPECT_EQ(Events("ad").size(), 7u);
}

TEST_F(GameManagerAdHooksTest, WithEveryInterstitialSwitchOffNoButtonShowsOne) {
  data.ExitBtnInt = data.PlayBtnInt = data.LevelBtnInt = data.PauseBtnInt = false;
  data.CompleteInt = data.FailInt = data.HomeBtnInt = false;
  // Every id fills, so an empty trace must come from the switches and not from a lack of ads.
  Boot(FillingProfile());
  ClearTrace();
  PressEveryAdButton();
  EXPECT_TRUE(Events("ad").empty());
}

// With only its own switch off a button stays silent, so no button reads another's switch.
TEST_F(GameManagerAdHooksTest, EachButtonReadsItsOwnSwitch) {
  struct ButtonCase {
    const char* name;
    // A pointer to a data member, so each row can name the one switch to clear in the fixture's
    // record.
    bool MonetizationData::*adSwitch;
    void (GameManager::*hook)();
  };
  using M = MonetizationData;
  const ButtonCase buttons[] = {
      {"ExitBtnAd", &M::ExitBtnInt, &GameManager::ExitBtnAd},
      {"PlayBtnAd", &M::PlayBtnInt, &GameManager::PlayBtnAd},
      {"LevelBtnAd", &M::LevelBtnInt, &GameManager::LevelBtnAd},
      {"PauseBtnAd", &M::PauseBtnInt, &GameManager::PauseBtnAd},
      {"CompleteBtnAd", &M::CompleteInt, &GameManager::CompleteBtnAd},
      {"FailBtnAd", &M::FailInt, &GameManager::FailBtnAd},
      {"HomeBtnAd", &M::HomeBtnInt, &GameManager::HomeBtnAd},
  };
  // Each pass boots an engine of its own with six switches on and one off. If PlayBtnAd read
  // ExitBtnInt by mistake, it would find that switch on and show an ad, failing its pass.
  for (const ButtonCase& b : buttons) {
    SCOPED_TRACE(b.name);
    data.*b.adSwitch = false;
    Boot(FillingProfile());
    ClearTrace();
    (GameManager::instance.Get()->*b.hook)();
    EXPECT_TRUE(Events("ad").empty());
    // Also puts the record back to its defaults. Without that, switches cleared in earlier passes
    // would stay off, and a button reading one of those would go unnoticed.
    TearDownEngine();
  }
}

TEST_F(GameManagerAdHooksTest, WatchVideoAsksForARewardedVideo) {
  Boot(FillingProfile());
  ClearTrace();
  GameManager::instance->WatchVideo();
  ASSERT_EQ(Events("ad").size(), 1u);
  // Interstitials are traced as "ad" events too, so the format is what tells the two kinds of
  // request apart.
  EXPECT_EQ(Events("ad")[0]["format"], "rewarded");
}

}  // namespace
}  // namespace ads_test
