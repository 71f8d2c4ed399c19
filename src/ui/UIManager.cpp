#include "ui/UIManager.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/PersistentDataManager.h"
#include "core/PlayerSettings.h"
#include "core/Progress.h"
#include "level/GamePlayHandler.h"
#include "level/LevelFacts.h"
#include "level/TimeHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Registration.h"
#include "platform/player/FirstPersonController.h"
#include "platform/tween/Tweens.h"
#include "sound/AudioClipsSource.h"
#include "sound/SoundManager.h"
#include "ui/PanelAnimations.h"

using panels::Child;

engine::Ref<UIManager> UIManager::instance;

const engine::BehaviourClass& UIManager::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(UIManager, UpdateCoins, OpenStartObjectivePanel, CloseStartObjectivePanelBtn,
                                           PauseBtn, ResumeBtn, OpenPauseSettings, ClosePauseSettings, MainMenuBtn,
                                           RestartBtn, NextBtn, OpenLevelComplete, OpenLevelFail, OpenWatchVideoPanel,
                                           CloseWatchVideoPanel, WatchVideo, NoThanks, OnWatchVideoSuccessful,
                                           OpenHintPanel, CloseHintPanel, ShowHint, CloseHint, GenericBtnClick);
  return cls;
}

namespace {

// Sound is optional in a scene without a clip registry (and the player may not exist at all).
void PlaySound(engine::Engine& e, const engine::AudioClip* AudioClipsSource::*clip, bool music) {
  const AudioClipsSource* clips = AudioClipsSource::Instance.Get();
  if (!clips) return;
  SoundManager* sounds = SoundManager::instance(e);
  if (!sounds) return;
  if (music) {
    sounds->StopBackgroundMusic(clips->*clip);
  } else {
    sounds->PlayEffect(clips->*clip);
  }
}

void StopMusic(engine::Engine& e, const engine::AudioClip* AudioClipsSource::*clip) { PlaySound(e, clip, true); }
// The screens between levels have the menu's music under them.
void PlayMenuMusic(engine::Engine& e) {
  const AudioClipsSource* clips = AudioClipsSource::Instance.Get();
  if (SoundManager* sounds = SoundManager::instance(e); sounds && clips)
    sounds->PlayBackgroundMusic(clips->MainMenuClip);
}
void PlayEffect(engine::Engine& e, const engine::AudioClip* AudioClipsSource::*clip) { PlaySound(e, clip, false); }

GameManager& Manager() { return *GameManager::instance; }
int SelectedLevel() { return GameManager::instance->LevelSelected; }
const Levels& LevelOf(const GamePlayHandler& controller) {
  return controller.levels.at(static_cast<std::size_t>(SelectedLevel()));
}

void SaveProgress() {
  if (auto* persistence = PersistentDataManager::instance.Get()) persistence->SaveData();
}

constexpr std::size_t kNextLevelChild = 3;
// Rewards of a finished level, [min, max) as the random source takes them.
constexpr int kWinCoinsMin = 30, kWinCoinsEnd = 40;
constexpr int kLoseCoinsMin = 5, kLoseCoinsEnd = 10;

}  // namespace

void UIManager::Awake() { RegisterPerScene(*this, instance); }

std::string UIManager::MissingLink() const {
  if (!controller_) return "GamePlayHandler to answer (UIManager::AnswerTo)";
  const std::pair<const char*, bool> links[] = {
      {"Gdata", Gdata != nullptr},
      {"MainPanel", MainPanel != nullptr},
      {"LevelCompletePanel", LevelCompletePanel != nullptr},
      {"PausePanel", PausePanel != nullptr},
      {"LevelFailed", LevelFailed != nullptr},
      {"ObjectivePanelStart", ObjectivePanelStart != nullptr},
      {"HintPanel", HintPanel != nullptr},
      {"WatchVideoPanel", WatchVideoPanel != nullptr},
      {"ShowHintPanel", ShowHintPanel != nullptr},
      {"HintImg", HintImg != nullptr},
      {"HintBtn", HintBtn != nullptr},
      {"InfoUpdate", InfoUpdate != nullptr},
      {"CoinText", CoinText != nullptr},
      {"TimeText", TimeText != nullptr},
      {"ObjectiveStartText", ObjectiveStartText != nullptr},
      {"ScoreWinText", ScoreWinText != nullptr},
      {"ScoreLoseText", ScoreLoseText != nullptr},
  };
  for (const auto& [name, present] : links)
    if (!present) return name;
  return {};
}

void UIManager::AnswerTo(GamePlayHandler& controller) {
  controller_ = engine::Ref<GamePlayHandler>(controller);
  const engine::Ref<UIManager> hud(*this);
  PlayHooks& hooks = controller.hooks;
  hooks.win = [hud] {
    if (hud) hud->OpenLevelComplete();
  };
  hooks.fail = [hud] {
    if (hud) hud->OpenLevelFail();
  };
  hooks.outOfTime = [hud] {
    if (hud) hud->OpenWatchVideoPanel();
  };
  hooks.panelUp = [hud](bool up) {
    if (hud) hud->ShowPlayScreen(!up);
  };
  hooks.playBegins = [hud] {
    if (!hud) return;
    hud->CloseStartObjectivePanelBtn();
    if (hud->SkipBtn) hud->SkipBtn->gameObject().SetActive(false);
  };
  hooks.fadeView = [hud] {
    if (hud && hud->FadedImage) hud->FadedImage->gameObject().SetActive(true);
    if (hud) hud->TellWhoIsInControl();
  };
  hooks.objective = [hud](const std::string& text) {
    if (hud) hud->InfoUpdate->text = text;
  };
  hooks.clock = [hud](const std::string& text) {
    if (hud) hud->TimeText->text = text;
  };
  hooks.aim = [hud](bool onTarget) {
    if (hud && hud->Crosshair) hud->Crosshair->color = onTarget ? engine::colors::red : engine::colors::white;
  };
}

GamePlayHandler& UIManager::Controller() const { return *controller_; }

void UIManager::ShowPlayScreen(bool shown) { ShowPanel(*MainPanel, shown); }

void UIManager::ShowPanel(engine::GameObject& panel, bool open) {
  panels::Show(panel, open);
  TellWhoIsInControl();
}

bool UIManager::PlayScreenUp() const {
  if (levelOver_ || !MainPanel->activeSelf()) return false;
  for (const engine::GameObject* over : {ObjectivePanelStart, PausePanel, PauseSettingsPanel, HintPanel, ShowHintPanel,
                                         WatchVideoPanel, LevelCompletePanel, LevelFailed})
    if (over && over->activeSelf()) return false;
  return !FadedImage || !FadedImage->gameObject().activeSelf();
}

void UIManager::TellWhoIsInControl() { engine().input.SetGameplayControl(PlayScreenUp()); }

// The fade goes by itself: the controls hear of it in the next frame.
void UIManager::Update() { TellWhoIsInControl(); }

void UIManager::OnDestroy() { engine().input.SetGameplayControl(false); }

void UIManager::Start() {
  // The player's look and view settings, and the volumes, hold in every level.
  settings::ApplySoundVolumes(engine());
  if (const GamePlayHandler& controller = Controller(); controller.Player)
    if (auto* player = controller.Player->GetComponent<engine::FirstPersonController>())
      settings::ApplyToPlayer(engine(), *player);
  const Levels& level = LevelOf(Controller());
  ObjectiveStartText->text = level.ObjectiveText;
  OpenStartObjectivePanel();
  UpdateCoins();
  SetInfo(level.InfoText);
  if (levelfacts::Of(SelectedLevel()).hintButton) {
    HintBtn->gameObject().SetActive(true);
    // A level with fewer pictures than checkpoints leaves the image as the scene has it.
    const auto checkPoint = static_cast<std::size_t>(Controller().CheckPoint);
    if (checkPoint < level.HintImg.size()) HintImg->sprite = level.HintImg[checkPoint];
  }
}

void UIManager::SetInfo(const std::string& text) {
  InfoUpdate->text = text;
  engine().trace.Emit("objective", {{"text", text}});
}

void UIManager::AddCoins(int coins) {
  Progress::AddCoins(*Gdata, coins, engine().trace);
  UpdateCoins();
}

bool UIManager::DeductCoins(int coins) {
  // The balance must stay above zero after the purchase.
  if (!Progress::SpendCoins(*Gdata, coins, engine().trace)) return false;
  UpdateCoins();
  return true;
}

void UIManager::UpdateCoins() { CoinText->text = std::to_string(Gdata->Coins); }

void UIManager::OpenStartObjectivePanel() { ShowPanel(*ObjectivePanelStart, true); }

void UIManager::CloseStartObjectivePanelBtn() {
  ShowPanel(*ObjectivePanelStart, false);
  ShowPanel(*MainPanel, true);
}

void UIManager::PauseBtn() {
  OpenPausePanel();
  Manager().PauseBtnAd();
}

void UIManager::OpenPausePanel() {
  ShowPanel(*PausePanel, true);
  ShowPanel(*MainPanel, false);
  engine().SetTimeScale(kPanelTimeScale);
  Manager().PauseStart(true);
}

void UIManager::OnApplicationFocus(bool focused) {
  if (!focused) PauseWhileAway();
}

void UIManager::OnApplicationPause(bool paused) {
  if (paused) PauseWhileAway();
}

// Only from play: a panel, a cut-scene or the caught sequence has no pause button showing and
// stays as it is. No pause ad: the player is not there to see it.
void UIManager::PauseWhileAway() {
  if (!PauseButton || !PauseButton->interactable || !PauseButton->gameObject().activeInHierarchy()) return;
  OpenPausePanel();
}

void UIManager::ResumeBtn() {
  engine().SetTimeScale(1);
  ShowPanel(*PausePanel, false);
  ShowPanel(*MainPanel, true);
  Manager().PauseStart(false);
}

// The settings replace the pause panel's buttons while they are open; the level stays paused.
void UIManager::OpenPauseSettings() {
  if (!PauseSettingsPanel) return;
  ShowPanel(*PausePanel, false);
  ShowPanel(*PauseSettingsPanel, true);
}

void UIManager::ClosePauseSettings() {
  if (!PauseSettingsPanel) return;
  ShowPanel(*PauseSettingsPanel, false);
  ShowPanel(*PausePanel, true);
}

void UIManager::MainMenuBtn() {
  engine().SetTimeScale(1);
  Manager().ChangeScene("MainMenu");
  Manager().HomeBtnAd();
}

void UIManager::RestartBtn() {
  engine().SetTimeScale(1);
  Manager().ChangeScene("GamePlay");
}

void UIManager::NextBtn() {
  engine().SetTimeScale(1);
  Manager().ChangeScene("Level");
}

void UIManager::OpenLevelComplete() {
  // A level has one result, paid, recorded and saved once: a second opening would be a second
  // result, and a level lost (caught, out of time, given up on the extra-time offer) is not won.
  if (counterwin != 0 || levelOver_ || !Controller().EndsAs(GamePlayHandler::Result::Won)) return;
  StopMusic(engine(), &AudioClipsSource::GamePlayClip);
  PlayEffect(engine(), &AudioClipsSource::LevelSuccessClip);
  PlayMenuMusic(engine());
  Controller().WinLevel(SelectedLevel());

  // The balance on the HUD is left as it was; the panel shows the reward.
  const int reward = engine().random.Range(kWinCoinsMin, kWinCoinsEnd);
  Progress::AddCoins(*Gdata, reward, engine().trace);
  ScoreWinText->text = std::to_string(reward);

  ShowPanel(*MainPanel, false);
  ShowPanel(*LevelCompletePanel, true);
  SetStars();
  if (levelfacts::IsLastLevel(SelectedLevel())) Child(Child(*LevelCompletePanel, 0), kNextLevelChild).SetActive(false);
  counterwin = 1;
  engine().SetTimeScale(kResultTimeScale);
  SaveProgress();
  Manager().CompleteStart();
  Manager().CompleteBtnAd();
}

void UIManager::SetStars() {
  engine::GameObject& row = Child(Child(*LevelCompletePanel, 0), 0);
  const int slots = static_cast<int>(row.transform().childCount());
  const int stars = std::min(Controller().StarsCollected, slots);
  for (int i = 0; i < stars; ++i) {
    engine::GameObject& star = Child(Child(row, static_cast<std::size_t>(i)), 0);
    star.SetActive(true);
    // Unscaled: the clock is all but stopped while the panel is up.
    engine::DoColor(*star.GetComponent<engine::Image>(), engine::colors::white, kStarFadeSeconds).SetUpdate(true);
  }
}

void UIManager::OpenLevelFail() {
  if (levelOver_) return;  // given up already: the failed panel is up, with nothing more to pay
  if (!Controller().EndsAs(GamePlayHandler::Result::Lost)) return;  // won already
  StopMusic(engine(), &AudioClipsSource::GamePlayClip);
  PlayEffect(engine(), &AudioClipsSource::LevelFailedClip);
  PlayMenuMusic(engine());

  const int reward = engine().random.Range(kLoseCoinsMin, kLoseCoinsEnd);
  Progress::AddCoins(*Gdata, reward, engine().trace);
  ScoreLoseText->text = std::to_string(reward);

  ShowPanel(*MainPanel, false);
  ShowPanel(*LevelFailed, true);
  if (counterlose == 0) {
    counterlose = 1;
    engine().SetTimeScale(kResultTimeScale);
  }
  SaveProgress();
  Manager().FailStart();
  Manager().FailBtnAd();
}

void UIManager::OpenWatchVideoPanel() {
  ShowPanel(*MainPanel, false);
  ShowPanel(*WatchVideoPanel, true);
  engine().SetTimeScale(kPanelTimeScale);
  Manager().WatchVideoStart(true);
  Manager().FailBtnAd();
}

void UIManager::WatchVideo() { Manager().WatchVideo(); }

void UIManager::CloseWatchVideoPanel() {
  engine().SetTimeScale(1);
  ShowPanel(*MainPanel, true);
  ShowPanel(*WatchVideoPanel, false);
  Manager().WatchVideoStart(false);
}

void UIManager::NoThanks() {
  CloseWatchVideoPanel();
  EndLevel();
  ShowPanel(*LevelFailed, true);
}

// Declining the extra time ends the attempt as a failure: no more play under the failed panel (no
// walking, no use, no countdown, no win), though it pays and saves nothing, as the offer never did.
void UIManager::EndLevel() {
  levelOver_ = true;
  Controller().EndsAs(GamePlayHandler::Result::Lost);
  ShowPanel(*MainPanel, false);
  if (const GamePlayHandler& controller = Controller(); controller.TimeHandler)
    if (auto* timer = controller.TimeHandler->GetComponent<::TimeHandler>()) timer->check = false;
  if (const GamePlayHandler& controller = Controller(); controller.Player)
    if (auto* player = controller.Player->GetComponent<engine::FirstPersonController>()) player->SetEnabled(false);
  // The world behind the panel stands still, as under a failed panel opened by a catch or the clock.
  engine().SetTimeScale(kResultTimeScale);
}

void UIManager::OnWatchVideoSuccessful() {
  if (HintPanel->activeSelf()) {
    CloseHint();
    AddCoins(kVideoCoins);
  } else {
    engine().SetTimeScale(1);
    if (TimeHandler* timer = TimeHandler::instance.Get()) {
      timer->check = true;
      timer->timeLeft = kExtraTimeSeconds;
    }
    CloseWatchVideoPanel();
  }
  Manager().WatchVideoStart(false);
}

void UIManager::OpenHintPanel() {
  ShowPanel(*HintPanel, true);
  engine().SetTimeScale(kPanelTimeScale);
}

void UIManager::CloseHintPanel() {
  engine().SetTimeScale(1);
  ShowPanel(*HintPanel, false);
}

void UIManager::PurcahseHint(int coins) {
  if (DeductCoins(coins)) ShowHint();
}

void UIManager::ShowHint() {
  const auto checkPoint = Controller().CheckPoint;
  const auto& pictures = LevelOf(Controller()).HintImg;
  if (checkPoint < 0 || static_cast<std::size_t>(checkPoint) >= pictures.size()) return;
  ShowPanel(*ShowHintPanel, true);
  HintImg->sprite = pictures[static_cast<std::size_t>(checkPoint)];
}

void UIManager::CloseHint() {
  engine().SetTimeScale(1);
  ShowPanel(*ShowHintPanel, false);
  ShowPanel(*HintPanel, false);
}

void UIManager::GenericBtnClick() { PlayEffect(engine(), &AudioClipsSource::GenericButtonClick); }
