#include "core/GameManager.h"

#include "ads/MonetizationManager.h"
#include "analytics/AnalyticsManager.h"
#include "core/Registration.h"
#include "ui/UIManager.h"

using KestrionAnalytics::AnalyticsManager;
using KestrionMonetization::MonetizationManager;
using M = MonetizationData;

engine::Ref<GameManager> GameManager::instance;

const engine::BehaviourClass& GameManager::Class() const {
  static const auto cls = engine::DefineBehaviour<GameManager>(
      "GameManager", {{"FirstLoadingStart", &GameManager::FirstLoadingStart},
                      {"MainMenuStart", &GameManager::MainMenuStart},
                      {"SettingStart", &GameManager::SettingStart},
                      {"InfoStart", &GameManager::InfoStart},
                      {"ExitStart", &GameManager::ExitStart},
                      {"LoadingStart", &GameManager::LoadingStart},
                      {"LevelSelectionStart", &GameManager::LevelSelectionStart},
                      {"GameplayStart", &GameManager::GameplayStart},
                      {"CompleteStart", &GameManager::CompleteStart},
                      {"FailStart", &GameManager::FailStart},
                      {"HideBanners", &GameManager::HideBanners},
                      {"ExitBtnAd", &GameManager::ExitBtnAd},
                      {"PlayBtnAd", &GameManager::PlayBtnAd},
                      {"LevelBtnAd", &GameManager::LevelBtnAd},
                      {"PauseBtnAd", &GameManager::PauseBtnAd},
                      {"CompleteBtnAd", &GameManager::CompleteBtnAd},
                      {"FailBtnAd", &GameManager::FailBtnAd},
                      {"HomeBtnAd", &GameManager::HomeBtnAd},
                      {"WatchVideo", &GameManager::WatchVideo},
                      {"OnWatchVideoReward", &GameManager::OnWatchVideoReward}});
  return cls;
}

void GameManager::Awake() { RegisterProcessWide(*this, instance); }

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

namespace {
AnalyticsManager* Analytics() { return AnalyticsManager::instance.Get(); }
MonetizationManager* Mediation() { return MonetizationManager::instance.Get(); }
}  // namespace

void GameManager::ScreenBanners(bool M::*banner, bool M::*bigBanner) {
  MonetizationManager* m = Mediation();
  if (!m || !MData) return;
  m->ShowBanner(MData->*banner);
  m->ShowBigBanner(MData->*bigBanner);
}

void GameManager::ScreenBannerOnly(bool M::*banner) {
  MonetizationManager* m = Mediation();
  if (!m || !MData) return;
  m->ShowBanner(MData->*banner);
  m->HideBigBanner();
}

void GameManager::ButtonInterstitial(bool M::*adSwitch) {
  if (MonetizationManager* m = Mediation(); m && MData) m->ShowInterstitial(MData->*adSwitch);
}

void GameManager::FirstLoadingStart() {
  ReportHook("FirstLoadingStart");
  ScreenBanners(&M::FirstSceneB, &M::FirstSceneBB);
  if (auto* a = Analytics()) a->GA_FirstLoading();
}

void GameManager::MainMenuStart() {
  ReportHook("MainMenuStart");
  ScreenBannerOnly(&M::MainMenuB);
  if (auto* a = Analytics()) a->GA_MainMenu();
}

void GameManager::SettingStart() {
  ReportHook("SettingStart");
  ScreenBanners(&M::SettingB, &M::SettingBB);
}

void GameManager::InfoStart() {
  ReportHook("InfoStart");
  ScreenBanners(&M::InfoB, &M::InfoBB);
}

void GameManager::ExitStart() {
  ReportHook("ExitStart");
  ScreenBanners(&M::ExitB, &M::ExitBB);
}

void GameManager::LoadingStart() {
  ReportHook("LoadingStart");
  ScreenBanners(&M::LoadingB, &M::LoadingBB);
}

void GameManager::LevelSelectionStart() {
  ReportHook("LevelSelectionStart");
  ScreenBannerOnly(&M::LevelSelectionB);
  if (auto* a = Analytics()) a->GA_LevelSelection();
}

void GameManager::GameplayStart() {
  ReportHook("GameplayStart");
  ScreenBannerOnly(&M::GamePlayB);
  if (auto* a = Analytics()) a->GA_GamePlayStart();
}

void GameManager::PauseStart(bool status) {
  ReportHook("PauseStart", status);
  if (!status) return GameplayStart();
  ScreenBanners(&M::PauseB, &M::PauseBB);
}

void GameManager::WatchVideoStart(bool status) {
  ReportHook("WatchVideoStart", status);
  if (!status) return GameplayStart();
  ScreenBanners(&M::WatchVideoB, &M::WatchVideoBB);
}

void GameManager::CompleteStart() {
  ReportHook("CompleteStart");
  ScreenBanners(&M::CompleteB, &M::CompleteBB);
  if (auto* a = Analytics()) a->GA_LevelComplete();
}

void GameManager::FailStart() {
  ReportHook("FailStart");
  ScreenBanners(&M::FailB, &M::FailBB);
  if (auto* a = Analytics()) a->GA_LevelFail();
}

void GameManager::HideBanners() {
  ReportHook("HideBanners");
  if (MonetizationManager* m = Mediation()) {
    m->HideBigBanner();
    m->HideBanner();
  }
}

void GameManager::ExitBtnAd() {
  ReportHook("ExitBtnAd");
  ButtonInterstitial(&M::ExitBtnInt);
}
void GameManager::PlayBtnAd() {
  ReportHook("PlayBtnAd");
  ButtonInterstitial(&M::PlayBtnInt);
}
void GameManager::LevelBtnAd() {
  ReportHook("LevelBtnAd");
  ButtonInterstitial(&M::LevelBtnInt);
}
void GameManager::PauseBtnAd() {
  ReportHook("PauseBtnAd");
  ButtonInterstitial(&M::PauseBtnInt);
}
void GameManager::CompleteBtnAd() {
  ReportHook("CompleteBtnAd");
  ButtonInterstitial(&M::CompleteInt);
}
void GameManager::FailBtnAd() {
  ReportHook("FailBtnAd");
  ButtonInterstitial(&M::FailInt);
}
void GameManager::HomeBtnAd() {
  ReportHook("HomeBtnAd");
  ButtonInterstitial(&M::HomeBtnInt);
}

void GameManager::WatchVideo() {
  ReportHook("WatchVideo");
  if (MonetizationManager* m = Mediation()) m->ShowRewarded();
}

void GameManager::OnWatchVideoReward() {
  ReportHook("OnWatchVideoReward");
  engine().trace.Emit("reward");
  if (UIManager* hud = UIManager::instance.Get()) hud->OnWatchVideoSuccessful();
}
