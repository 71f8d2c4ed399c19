#pragma once
// The gameplay HUD: objective line, coins, countdown text, and every panel over the running level
// (objective, pause, hints, extra-time offer, level complete, level failed). It freezes and restores
// the game clock as panels open and close.
//
// Errors, in the menus and HUD: too few coins or a missing manager leave the screen as it was, with
// at most one debug line; nothing is thrown and no code is returned. A panel, text or controller
// the builder left out is a missing link, reported when the scene is built (MissingLink).

#include <string>

#include "core/GameData.h"
#include "level/GamePlayHandler.h"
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
  // The level's controller this HUD answers: its hooks (results, the play screen, the objective
  // line, the countdown, the crosshair) are wired to this HUD's operations. The scene's builder
  // calls it; a HUD without a controller is a missing link.
  void AnswerTo(GamePlayHandler& controller);
  // The play screen (the main panel) shown or given way to a cut-scene or the caught sequence.
  void ShowPlayScreen(bool shown);
  // True once the player has declined the extra-time offer: the level is over.
  bool levelOver() const { return levelOver_; }

  const engine::BehaviourClass& Class() const override;
  std::string MissingLink() const override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // The player turned away (another window took the focus, the window was minimised): a level in
  // play waits on the pause panel, as Esc would have left it, and is there on their return.
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

 private:
  GamePlayHandler& Controller() const;
  // Shows or hides one of the HUD's panels, then tells the controls who is in control.
  void ShowPanel(engine::GameObject& panel, bool open);
  // In control: the main panel up, nothing over it, the level not given up.
  bool PlayScreenUp() const;
  void TellWhoIsInControl();
  void SetStars();
  void SetInfo(const std::string& text);
  void OpenPausePanel();
  void PauseWhileAway();
  void EndLevel();

  bool levelOver_ = false;
  engine::Ref<GamePlayHandler> controller_;
};
