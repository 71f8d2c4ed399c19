/*
 * Declares the screen's behaviour: the pointers to game data and interface objects it works on,
 * and the button actions that lead to a level, the menu or the information panel.
 */
#pragma once
// Level selection: one button per level, opened by reach, started only with enough stars.

#include <vector>

#include "core/GameData.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

class LevelHandler : public engine::Behaviour {
 public:
  GameData* Gdata = nullptr;
  std::vector<engine::Button*> LevelButtons;
  engine::GameObject* InfoPanel = nullptr;
  engine::Text* TotalStars = nullptr;
  engine::Text* InfoText = nullptr;
  const engine::Sprite* FilledStar = nullptr;
  // Holds the last level pressed, even one refused for lack of stars; the game manager's copy
  // changes only when the level starts.
  int LevelSelected = 0;

  void ChangeLevel(int levelIndex);
  void CloseInfoPanel();
  void BackBtn();
  void LockBtn();

  const engine::BehaviourClass& Class() const override;
  void Start() override;
  void Update() override;

 private:
  void SetStars();
  void ConditionCheck(int StarsReq);
  void OpenInfoPanel();
  void PlayEffect(const engine::AudioClip* clip);
};
