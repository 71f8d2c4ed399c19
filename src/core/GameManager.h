#pragma once
// Changes scenes, keeps the chosen level, and turns every screen change into ad and analytics calls.
//
// Errors, in the game core: silent to the player. A missing or unreadable stored value, a failed
// write or a missing manager leaves the state as it was with one debug line; a save that did not
// reach the store is told to the engine (Engine::SetUnsaved), never passed off as a success.

#include <functional>
#include <string>

#include "ads/MonetizationData.h"
#include "platform/core/Behaviour.h"

class GameManager : public engine::Behaviour {
 public:
  static engine::Ref<GameManager> instance;

  MonetizationData* MData = nullptr;  // the shared ad configuration
  int LevelSelected = 0;
  bool FromGamePlay = false;

  void ChangeScene(const std::string& sceneName);
  // Ends the run (through the normal exit, so progress is kept) when a scene is not in the build.
  static void MissingScene(engine::Engine& engine, const std::string& sceneName);

  // Screen hooks.
  void FirstLoadingStart();
  void MainMenuStart();
  void SettingStart();
  void InfoStart();
  void ExitStart();
  void LoadingStart();
  void LevelSelectionStart();
  void GameplayStart();
  void PauseStart(bool status);
  void WatchVideoStart(bool status);
  void CompleteStart();
  void FailStart();
  void HideBanners();

  // Button interstitial hooks.
  void ExitBtnAd();
  void PlayBtnAd();
  void LevelBtnAd();
  void PauseBtnAd();
  void CompleteBtnAd();
  void FailBtnAd();
  void HomeBtnAd();

  // Rewarded video.
  void WatchVideo();
  void OnWatchVideoReward();
  // What a watched video pays for (the extra time or the coins of the level in play), set by the
  // builder of the scene that offers it; none: the reward is reported and nothing more.
  std::function<void()> onVideoReward;

  // What a screen or button hook does is one row of the table in GameManager.cpp.
  struct ScreenHook;
  struct ButtonHook;

  const engine::BehaviourClass& Class() const override;
  void Awake() override;

 private:
  void ReportHook(const char* name);
  void ReportHook(const char* name, bool arg);
  void EnterScreen(const ScreenHook& screen);
  // A panel over the gameplay screen: open, its own switches; closed, the gameplay screen again.
  void TogglePanel(const ScreenHook& panel, bool status);
  void ShowScreen(const ScreenHook& screen);
  void PressAdButton(const ButtonHook& button);
};
