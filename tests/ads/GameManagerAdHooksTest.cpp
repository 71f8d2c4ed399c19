// The game manager's hooks turn each screen's switches into banner calls and each ad button's
// switch into an interstitial request.

#include "ads/MediationFixture.h"

namespace ads_test {
namespace {

using Toggles = std::vector<std::string>;  // "banner +0", "bigbanner -0", …

struct HookCase {
  const char* name;
  void (*setSwitches)(MonetizationData&);
  void (*hook)(GameManager&);
  Toggles expected;
};

const HookCase kHooks[] = {
    {"FirstLoadingBothOn", [](MonetizationData&) {}, [](GameManager& g) { g.FirstLoadingStart(); },
     {"banner +0", "bigbanner +0"}},
    {"SettingBigBannerOff", [](MonetizationData& d) { d.SettingBB = false; }, [](GameManager& g) { g.SettingStart(); },
     {"banner +0", "bigbanner -0"}},
    {"MainMenuHidesTheBigBannerWhateverTheSwitches", [](MonetizationData& d) { d.MainMenuB = false; },
     [](GameManager& g) { g.MainMenuStart(); }, {"banner -0", "bigbanner -0"}},
    {"LevelSelection", [](MonetizationData&) {}, [](GameManager& g) { g.LevelSelectionStart(); },
     {"banner +0", "bigbanner -0"}},
    {"PauseOpens", [](MonetizationData& d) { d.PauseB = false; }, [](GameManager& g) { g.PauseStart(true); },
     {"banner -0", "bigbanner +0"}},
    {"ResumeIsGameplay", [](MonetizationData& d) { d.GamePlayB = false; }, [](GameManager& g) { g.PauseStart(false); },
     {"banner -0", "bigbanner -0"}},
    {"WatchVideoClosedIsGameplay", [](MonetizationData&) {}, [](GameManager& g) { g.WatchVideoStart(false); },
     {"banner +0", "bigbanner -0"}},
    {"Complete", [](MonetizationData& d) { d.CompleteB = false; }, [](GameManager& g) { g.CompleteStart(); },
     {"banner -0", "bigbanner +0"}},
    {"HideBanners", [](MonetizationData&) {}, [](GameManager& g) { g.HideBanners(); }, {"bigbanner -0", "banner -0"}},
};

class HookBannersTest : public MediationFixture, public ::testing::WithParamInterface<HookCase> {};

TEST_P(HookBannersTest, ShowsOrHidesEachKindByTheScreensSwitches) {
  const HookCase& c = GetParam();
  c.setSwitches(data);
  Boot(FillingProfile());
  ClearTrace();
  c.hook(*GameManager::instance);
  Toggles toggles;
  for (const auto& e : Events("banner"))
    toggles.push_back(e["kind"].get<std::string>() + (e["shown"].get<bool>() ? " +" : " -") +
                      std::to_string(e["tier"].get<int>()));
  EXPECT_EQ(toggles, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Hooks, HookBannersTest, ::testing::ValuesIn(kHooks),
                         [](const auto& param) { return std::string(param.param.name); });

class GameManagerAdHooksTest : public MediationFixture {
 protected:
  void PressEveryAdButton() {
    GameManager& g = *GameManager::instance;
    for (void (GameManager::*hook)() : {&GameManager::ExitBtnAd, &GameManager::PlayBtnAd, &GameManager::LevelBtnAd,
                                        &GameManager::PauseBtnAd, &GameManager::CompleteBtnAd, &GameManager::FailBtnAd,
                                        &GameManager::HomeBtnAd}) {
      (g.*hook)();
      CloseShownAd();
      Frames(30);  // the closed tier reloads
    }
  }
};

TEST_F(GameManagerAdHooksTest, EveryButtonWithItsSwitchOnShowsAnInterstitial) {
  Boot(FillingProfile());
  ClearTrace();
  PressEveryAdButton();
  EXPECT_EQ(Events("ad").size(), 7u);
}

TEST_F(GameManagerAdHooksTest, WithEveryInterstitialSwitchOffNoButtonShowsOne) {
  data.ExitBtnInt = data.PlayBtnInt = data.LevelBtnInt = data.PauseBtnInt = false;
  data.CompleteInt = data.FailInt = data.HomeBtnInt = false;
  Boot(FillingProfile());
  ClearTrace();
  PressEveryAdButton();
  EXPECT_TRUE(Events("ad").empty());
}

TEST_F(GameManagerAdHooksTest, WatchVideoAsksForARewardedVideo) {
  Boot(FillingProfile());
  ClearTrace();
  GameManager::instance->WatchVideo();
  ASSERT_EQ(Events("ad").size(), 1u);
  EXPECT_EQ(Events("ad")[0]["format"], "rewarded");
}

}  // namespace
}  // namespace ads_test
