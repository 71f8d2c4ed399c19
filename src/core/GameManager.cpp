#include "core/GameManager.h"

#include "analytics/AnalyticsManager.h"
#include "core/Registration.h"

using KestrionAnalytics::AnalyticsManager;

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
}  // namespace

void GameManager::FirstLoadingStart() {
  ReportHook("FirstLoadingStart");
  if (auto* a = Analytics()) a->GA_FirstLoading();
}

void GameManager::MainMenuStart() {
  ReportHook("MainMenuStart");
  if (auto* a = Analytics()) a->GA_MainMenu();
}

void GameManager::SettingStart() { ReportHook("SettingStart"); }
void GameManager::InfoStart() { ReportHook("InfoStart"); }
void GameManager::ExitStart() { ReportHook("ExitStart"); }
void GameManager::LoadingStart() { ReportHook("LoadingStart"); }

void GameManager::LevelSelectionStart() {
  ReportHook("LevelSelectionStart");
  if (auto* a = Analytics()) a->GA_LevelSelection();
}

void GameManager::GameplayStart() {
  ReportHook("GameplayStart");
  if (auto* a = Analytics()) a->GA_GamePlayStart();
}

void GameManager::PauseStart(bool status) {
  ReportHook("PauseStart", status);
  if (!status) GameplayStart();
}

void GameManager::WatchVideoStart(bool status) {
  ReportHook("WatchVideoStart", status);
  if (!status) GameplayStart();
}

void GameManager::CompleteStart() {
  ReportHook("CompleteStart");
  if (auto* a = Analytics()) a->GA_LevelComplete();
}

void GameManager::FailStart() {
  ReportHook("FailStart");
  if (auto* a = Analytics()) a->GA_LevelFail();
}

void GameManager::HideBanners() { ReportHook("HideBanners"); }

void GameManager::ExitBtnAd() { ReportHook("ExitBtnAd"); }
void GameManager::PlayBtnAd() { ReportHook("PlayBtnAd"); }
void GameManager::LevelBtnAd() { ReportHook("LevelBtnAd"); }
void GameManager::PauseBtnAd() { ReportHook("PauseBtnAd"); }
void GameManager::CompleteBtnAd() { ReportHook("CompleteBtnAd"); }
void GameManager::FailBtnAd() { ReportHook("FailBtnAd"); }
void GameManager::HomeBtnAd() { ReportHook("HomeBtnAd"); }

void GameManager::WatchVideo() { ReportHook("WatchVideo"); }
void GameManager::OnWatchVideoReward() { ReportHook("OnWatchVideoReward"); }
