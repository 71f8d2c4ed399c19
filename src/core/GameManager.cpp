/*
 * Turns screen and button hooks into trace events, banner and interstitial requests and analytics
 * events. Two small tables tie each hook to its switches in MonetizationData, and EnterScreen,
 * TogglePanel and PressAdButton do the common work, so the public hooks are mostly one-line calls
 * with a table entry. The trace event is written first, whether or not the ad and analytics
 * managers exist. Scene changes and the rewarded video are handled here too, outside the tables.
 */
#include "core/GameManager.h"

#include "ads/MonetizationManager.h"
#include "analytics/AnalyticsManager.h"
#include "platform/core/Registration.h"

using KestrionAnalytics::AnalyticsManager;
using KestrionMonetization::MonetizationManager;
using M = MonetizationData;

engine::Ref<GameManager> GameManager::instance;

const engine::BehaviourClass& GameManager::Class() const {
  static const auto cls =
      ENGINE_BEHAVIOUR(GameManager, FirstLoadingStart, MainMenuStart, SettingStart, InfoStart, ExitStart, LoadingStart,
                       LevelSelectionStart, GameplayStart, CompleteStart, FailStart, HideBanners, ExitBtnAd, PlayBtnAd,
                       LevelBtnAd, PauseBtnAd, CompleteBtnAd, FailBtnAd, HomeBtnAd, WatchVideo, OnWatchVideoReward);
  return cls;
}

void GameManager::Awake() { RegisterProcessWide(*this, instance); }

// A scene that cannot be loaded is reported as a failure of the whole game through MissingScene,
// not passed back to the caller.
void GameManager::ChangeScene(const std::string& sceneName) {
  if (!engine().scenes.LoadScene(sceneName)) MissingScene(engine(), sceneName);
}

void GameManager::MissingScene(engine::Engine& engine, const std::string& sceneName) {
  engine.Fail("Scene '" + sceneName + "' is not part of this build, so the game cannot go on.");
}

void GameManager::ReportHook(const char* name) { engine().trace.Emit("hook", {{"name", name}}); }
void GameManager::ReportHook(const char* name, bool arg) {
  engine().trace.Emit("hook", {{"name", name}, {"arg", arg}});
}

// A screen shows its banner by its switch, its big banner by its switch (none: the screen always
// hides it), then sends its analytics event (none: it sends none).
struct GameManager::ScreenHook {
  const char* name;
  // Pointers to members say which switch to read, not its value. The value is read from MData when
  // the screen is shown, so a later change to the record counts from the next showing.
  bool M::*banner;
  bool M::*bigBanner;
  void (AnalyticsManager::*event)();
};

// An ad button asks for an interstitial with its switch.
struct GameManager::ButtonHook {
  const char* name;
  bool M::*adSwitch;
};

namespace {

// Either manager can be absent, so callers test the pointer before using it.
AnalyticsManager* Analytics() { return AnalyticsManager::instance.Get(); }
MonetizationManager* Mediation() { return MonetizationManager::instance.Get(); }

using A = AnalyticsManager;
using Screen = GameManager::ScreenHook;
using Button = GameManager::ButtonHook;

// The one place that maps screens and buttons to their configuration switches and events.
constexpr Screen kFirstLoading{"FirstLoadingStart", &M::FirstSceneB, &M::FirstSceneBB, &A::GA_FirstLoading};
// With no big banner switch, entering this screen hides one left up by the screen before.
constexpr Screen kMainMenu{"MainMenuStart", &M::MainMenuB, nullptr, &A::GA_MainMenu};
constexpr Screen kSetting{"SettingStart", &M::SettingB, &M::SettingBB, nullptr};
constexpr Screen kInfo{"InfoStart", &M::InfoB, &M::InfoBB, nullptr};
constexpr Screen kExit{"ExitStart", &M::ExitB, &M::ExitBB, nullptr};
constexpr Screen kLoading{"LoadingStart", &M::LoadingB, &M::LoadingBB, nullptr};
constexpr Screen kLevelSelection{"LevelSelectionStart", &M::LevelSelectionB, nullptr, &A::GA_LevelSelection};
constexpr Screen kGameplay{"GameplayStart", &M::GamePlayB, nullptr, &A::GA_GamePlayStart};
// This panel and the watch-video one go through TogglePanel, as they lie over gameplay and are
// closed again.
constexpr Screen kPause{"PauseStart", &M::PauseB, &M::PauseBB, nullptr};
constexpr Screen kWatchVideo{"WatchVideoStart", &M::WatchVideoB, &M::WatchVideoBB, nullptr};
constexpr Screen kComplete{"CompleteStart", &M::CompleteB, &M::CompleteBB, &A::GA_LevelComplete};
constexpr Screen kFail{"FailStart", &M::FailB, &M::FailBB, &A::GA_LevelFail};

constexpr Button kExitBtn{"ExitBtnAd", &M::ExitBtnInt};
constexpr Button kPlayBtn{"PlayBtnAd", &M::PlayBtnInt};
constexpr Button kLevelBtn{"LevelBtnAd", &M::LevelBtnInt};
constexpr Button kPauseBtn{"PauseBtnAd", &M::PauseBtnInt};
constexpr Button kCompleteBtn{"CompleteBtnAd", &M::CompleteInt};
constexpr Button kFailBtn{"FailBtnAd", &M::FailInt};
constexpr Button kHomeBtn{"HomeBtnAd", &M::HomeBtnInt};

}  // namespace

void GameManager::EnterScreen(const ScreenHook& screen) {
  ReportHook(screen.name);
  ShowScreen(screen);
}

// Closing a panel counts as entering gameplay again. PauseStart(false) traces "PauseStart" with
// arg false, then "GameplayStart", sets the gameplay banners and sends the gameplay start event
// once more.
void GameManager::TogglePanel(const ScreenHook& panel, bool status) {
  ReportHook(panel.name, status);
  if (status) ShowScreen(panel);
  else GameplayStart();
}

void GameManager::ShowScreen(const ScreenHook& screen) {
  // Without the ad manager or its switches the banners stay as they are, but the analytics event
  // below is still sent.
  if (MonetizationManager* m = Mediation(); m && MData) {
    // A switch that is off is passed on as false, not skipped, so the call is made either way.
    m->ShowBanner(MData->*screen.banner);
    // A null pointer means the screen has no such switch, which differs from a switch that is off:
    // the first calls HideBigBanner, the second ShowBigBanner with false.
    if (screen.bigBanner) m->ShowBigBanner(MData->*screen.bigBanner);
    else m->HideBigBanner();
  }
  if (AnalyticsManager* a = Analytics(); a && screen.event) (a->*screen.event)();
}

void GameManager::PressAdButton(const ButtonHook& button) {
  ReportHook(button.name);
  // The switch is handed over as an argument; whether an advert appears is decided in
  // ShowInterstitial.
  if (MonetizationManager* m = Mediation(); m && MData) m->ShowInterstitial(MData->*button.adSwitch);
}

void GameManager::FirstLoadingStart() { EnterScreen(kFirstLoading); }
void GameManager::MainMenuStart() { EnterScreen(kMainMenu); }
void GameManager::SettingStart() { EnterScreen(kSetting); }
void GameManager::InfoStart() { EnterScreen(kInfo); }
void GameManager::ExitStart() { EnterScreen(kExit); }
void GameManager::LoadingStart() { EnterScreen(kLoading); }
void GameManager::LevelSelectionStart() { EnterScreen(kLevelSelection); }
// Also reached from TogglePanel when a panel closes, so it can run several times in one level.
void GameManager::GameplayStart() { EnterScreen(kGameplay); }
void GameManager::PauseStart(bool status) { TogglePanel(kPause, status); }
void GameManager::WatchVideoStart(bool status) { TogglePanel(kWatchVideo, status); }
void GameManager::CompleteStart() { EnterScreen(kComplete); }
void GameManager::FailStart() { EnterScreen(kFail); }

void GameManager::HideBanners() {
  ReportHook("HideBanners");
  // MData is not needed here, since no switch is read: both banners go whatever the configuration
  // says.
  if (MonetizationManager* m = Mediation()) {
    m->HideBigBanner();
    m->HideBanner();
  }
}

void GameManager::ExitBtnAd() { PressAdButton(kExitBtn); }
void GameManager::PlayBtnAd() { PressAdButton(kPlayBtn); }
void GameManager::LevelBtnAd() { PressAdButton(kLevelBtn); }
void GameManager::PauseBtnAd() { PressAdButton(kPauseBtn); }
void GameManager::CompleteBtnAd() { PressAdButton(kCompleteBtn); }
void GameManager::FailBtnAd() { PressAdButton(kFailBtn); }
void GameManager::HomeBtnAd() { PressAdButton(kHomeBtn); }

// Only asks for the video. The reward is handled separately in OnWatchVideoReward, so nothing is
// granted here.
void GameManager::WatchVideo() {
  ReportHook("WatchVideo");
  if (MonetizationManager* m = Mediation()) m->ShowRewarded();
}

void GameManager::OnWatchVideoReward() {
  ReportHook("OnWatchVideoReward");
  engine().trace.Emit("reward");
  // The reward is traced even when no callback is set. The callback stays set after the call, so a
  // further reward runs it again until its owner replaces or clears it.
  if (onVideoReward) onVideoReward();
}
