/*
 * Runs the level selection screen: it unlocks the buttons the saved progress allows, fills in the
 * earned stars, and either starts a chosen level or explains how many stars are still needed.
 * Everything shown comes from Gdata and is set up once in Start. A choice travels from ChangeLevel
 * through ConditionCheck to GameManager, which carries the level number into the Loading scene.
 */
#include "ui/LevelHandler.h"

#include "core/GameManager.h"
#include "level/LevelFacts.h"
#include "platform/core/Engine.h"
#include "platform/system/Translations.h"
#include "platform/ui/Image.h"
#include "sound/AudioClipsSource.h"
#include "sound/SoundManager.h"
#include "ui/PanelAnimations.h"

using engine::colors::black;
using engine::colors::white;
using panels::Child;

const engine::BehaviourClass& LevelHandler::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(LevelHandler, CloseInfoPanel, BackBtn, LockBtn);
  return cls;
}

void LevelHandler::Start() {
  TotalStars->text = std::to_string(Gdata->TotalStars);
  SetStars();
  for (std::size_t i = 0; i < LevelButtons.size(); ++i) {
    // The comparison includes LevelCompleted itself: with a value of 2, buttons 0, 1 and 2 are
    // opened and button 3 stays locked.
    if (static_cast<int>(i) > Gdata->LevelCompleted) continue;
    engine::GameObject& button = LevelButtons[i]->gameObject();
    Child(button, 1).SetActive(false);
    LevelButtons[i]->interactable = true;
    Child(button, 2).SetActive(true);
  }
  GameManager::instance->LevelSelectionStart();
}

void LevelHandler::Update() {
  if (!engine().input.GetKeyDown("escape")) return;
  if (InfoPanel->activeSelf()) {
    CloseInfoPanel();
  } else {
    BackBtn();
  }
}

void LevelHandler::SetStars() {
  // One entry per level and one button per level; a short record never reaches past either.
  const std::size_t levels = std::min(Gdata->LevelStars.size(), LevelButtons.size());
  for (std::size_t i = 0; i < levels; ++i) {
    engine::GameObject& row = Child(LevelButtons[i]->gameObject(), 0);
    // Capped at the star images the row really has, so a stored 5 in a row of three fills three
    // and never asks for a fourth child.
    const int earned = std::min<int>(Gdata->LevelStars[i], static_cast<int>(row.transform().childCount()));
    for (int k = 0; k < earned; ++k) Child(row, k).GetComponent<engine::Image>()->sprite = FilledStar;
  }
}

void LevelHandler::ChangeLevel(int levelIndex) {
  // Set before ConditionCheck, which takes the level from this member and not from a parameter.
  LevelSelected = levelIndex;
  PlayEffect(AudioClipsSource::Instance ? AudioClipsSource::Instance->GenericButtonClick : nullptr);
  if (levelfacts::IsStoryLevel(levelIndex)) ConditionCheck(levelfacts::Of(levelIndex).starsRequired);
  GameManager::instance->LevelBtnAd();
}

void LevelHandler::ConditionCheck(int StarsReq) {
  // Exactly the required number is enough: 10 stars open a level that asks for 10, while 9 bring
  // up the panel.
  if (Gdata->TotalStars >= StarsReq) {
    GameManager::instance->LevelSelected = LevelSelected;
    GameManager::instance->ChangeScene("Loading");
    return;
  }
  InfoText->text = engine::Format(engine::Counted("%s Stars Required To Play This Level"), {std::to_string(StarsReq)});
  OpenInfoPanel();
}

// Information panel: child 0 is the background; within it, child 0 is the text that fades and
// child 1 shows only while the panel is fully open.
void LevelHandler::OpenInfoPanel() {
  panels::Show(*InfoPanel, true);
  engine::GameObject& background = Child(*InfoPanel, 0);
  engine::GameObject& fullyOpen = Child(background, 1);
  panels::FadeText(Child(background, 0), white, 2);
  panels::FadeImage(background, white, 2, [&fullyOpen] { fullyOpen.SetActive(true); });
}

void LevelHandler::CloseInfoPanel() {
  engine::GameObject& background = Child(*InfoPanel, 0);
  // Hidden before the fade starts, since it belongs only to the fully open panel; the panel itself
  // goes when the background's fade is done.
  Child(background, 1).SetActive(false);
  panels::FadeText(Child(background, 0), black, 2);
  engine::GameObject& panel = *InfoPanel;
  panels::FadeImage(background, black, 2, [&panel] { panels::Show(panel, false); });
}

void LevelHandler::BackBtn() {
  PlayEffect(AudioClipsSource::Instance ? AudioClipsSource::Instance->GenericButtonClick : nullptr);
  GameManager::instance->ChangeScene("MainMenu");
}

void LevelHandler::LockBtn() {
  PlayEffect(AudioClipsSource::Instance ? AudioClipsSource::Instance->LockButtonClick : nullptr);
}

void LevelHandler::PlayEffect(const engine::AudioClip* clip) {
  if (auto* s = SoundManager::instance(engine())) s->PlayEffect(clip);
}
