#pragma once
// The gameplay HUD: objective line, coins, countdown text, and every panel over the running level
// (objective, pause, hints, extra-time offer, level complete, level failed). It freezes and restores
// the game clock as panels open and close.
//
// Errors, in the menus and HUD: too few coins, a missing panel or manager leave the screen as it
// was, with at most one debug line; nothing is thrown and no code is returned.

#include <string>

#include "core/GameData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class UIManager : public engine::Behaviour {
 public:
  static engine::Ref<UIManager> instance;

  GameData* Gdata = nullptr;
  engine::GameObject* MainPanel = nullptr;
  engine::GameObject* LevelCompletePanel = nullptr;
  engine::GameObject* PausePanel = nullptr;
  engine::GameObject* LevelFailed = nullptr;
  engine::GameObject* ObjectivePanelStart = nullptr;
  engine::GameObject* HintPanel = nullptr;
  engine::GameObject* WatchVideoPanel = nullptr;
  engine::GameObject* ShowHintPanel = nullptr;
  engine::GameObject* PauseSettingsPanel = nullptr;  // the player's settings, over the pause panel
  engine::Image* Crosshair = nullptr;
  engine::Image* FadedImage = nullptr;
  engine::Image* HintImg = nullptr;
  engine::Button* HintBtn = nullptr;
  engine::Button* SkipBtn = nullptr;
  engine::Button* PauseButton = nullptr;  // shown while the level is in play
  engine::Text* InfoUpdate = nullptr;
  engine::Text* CoinText = nullptr;
  engine::Text* TimeText = nullptr;
  engine::Text* ObjectiveStartText = nullptr;
  engine::Text* ScoreWinText = nullptr;
  engine::Text* ScoreLoseText = nullptr;
  int counterwin = 0;  // 1 once the complete panel has opened; it opens only once
  int counterlose = 0;

  // Clock values while a panel is over the level.
  static constexpr double kPanelTimeScale = 0.0001;
  static constexpr double kResultTimeScale = 0.0000001;
  static constexpr int kVideoCoins = 50;
  static constexpr float kExtraTimeSeconds = 40;
  static constexpr double kStarFadeSeconds = 2;

  void AddCoins(int coins);
  bool DeductCoins(int coins);
  void UpdateCoins();
  void OpenStartObjectivePanel();
  void CloseStartObjectivePanelBtn();
  void PauseBtn();
  void ResumeBtn();
  void OpenPauseSettings();
  void ClosePauseSettings();
  void MainMenuBtn();
  void RestartBtn();
  void NextBtn();
  void OpenLevelComplete();
  void OpenLevelFail();
  void OpenWatchVideoPanel();
  void CloseWatchVideoPanel();
  void WatchVideo();
  void NoThanks();
  void OnWatchVideoSuccessful();
  void OpenHintPanel();
  void CloseHintPanel();
  void PurcahseHint(int coins);
  void ShowHint();
  void CloseHint();
  void GenericBtnClick();
  // True once the player has declined the extra-time offer: the level is over.
  bool levelOver() const { return levelOver_; }

  const engine::BehaviourClass& Class() const override;
  void Awake() override;
  void Start() override;
  // The player turned away (another window took the focus, the window was minimised): a level in
  // play waits on the pause panel, as Esc would have left it, and is there on their return.
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

 private:
  void SetStars();
  void SetInfo(const std::string& text);
  void OpenPausePanel();
  void PauseWhileAway();
  void EndLevel();

  bool levelOver_ = false;
};
