/*
 * Drives the main menu: coins, gifts, the daily reward, the sound switches and the panels over the
 * menu. Start shows the state kept in Gdata and decides whether the reward is ready; after that
 * Update only refreshes the countdown and handles Escape, and the rest happens in button handlers.
 * Panels open and close through two shared pairs of methods, one for gifts and one for titled
 * panels, whose steps are chained by completion callbacks. Those callbacks hold references to the
 * panel's objects, which therefore have to outlive the animation.
 */
#include "ui/MainMenuHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/GameManager.h"
#include "core/PersistentDataManager.h"
#include "core/PlayerSettings.h"
#include "core/Progress.h"
#include "platform/core/Registration.h"
#include "platform/core/Services.h"
#include "platform/system/Translations.h"
#include "platform/tween/Tweens.h"
#include "sound/AudioClipsSource.h"
#include "sound/SoundManager.h"
#include "ui/PanelAnimations.h"
#include "ui/PrivacyStatement.h"

using engine::colors::black;
using engine::colors::white;
using panels::Child;

engine::Ref<MainMenuHandler> MainMenuHandler::instance;

const engine::BehaviourClass& MainMenuHandler::Class() const {
  static const auto cls =
      ENGINE_BEHAVIOUR(MainMenuHandler, PlayBtn, OpenSettingsBtn, CloseSettingsBtn, OpenInfoBtn, CloseInfoBtn,
                       EffectsEnableBtn, MusicEnableBtn, ExitButtonClick, ConfirmExit, CancelExit, PrivacyPolicyBtn,
                       CollectDailyRewardBtn, CloseFirstTime200CoinsPanel, Close50CoinsPanel, GenericBtnClick,
                       UpdateCoins, HideNotice, NextPrivacyPageBtn, ClosePrivacyBtn);
  return cls;
}

namespace {
SoundManager* Sounds(engine::Engine& e) { return SoundManager::instance(e); }
const AudioClipsSource* Clips() { return AudioClipsSource::Instance.Get(); }

void Pulse(engine::Transform& t, float scale) { engine::DoScale(t, scale, 1.5).SetLoops(-1); }
}  // namespace

void MainMenuHandler::Awake() { RegisterPerScene(*this, instance); }

void MainMenuHandler::Start() {
  engine().SetTimeScale(1);
  if (GameManager::instance->FromGamePlay) GameManager::instance->FromGamePlay = false;
  if (auto* s = Sounds(engine()); s && Clips()) s->PlayBackgroundMusic(Clips()->MainMenuClip);
  Pulse(PlayButton->transform(), 0.9f);
  Pulse(Logo->transform(), 0.7f);
  if (Gdata->FirstTime) {
    // The gift goes into Gdata first, so the UpdateCoins that follows shows the new total.
    Progress::TakeFirstRunGift(*Gdata, kFirstRunGiftCoins, engine().trace);
    UpdateCoins();
    OpenFirstTime200CoinsPanel();
    // A first run starts the reward's clock instead of reading it, so the first daily reward comes
    // a day after the gift.
    CheckDailyReward(true);
  } else {
    CheckDailyReward(false);
  }
  UpdateCoins();
  settings::ApplySoundVolumes(engine());
  GameManager::instance->MainMenuStart();
}

void MainMenuHandler::Update() {
  ShowRewardDue();
  // Escape asks to leave, and a second Escape takes the question back; over the settings or the
  // information panel it is the panel's own close button that takes it.
  if (!engine().input.GetKeyDown("escape")) return;
  // Leaves Escape alone while one of these panels is active, which lasts until its closing fade
  // has ended, so the exit question cannot appear over a panel still on its way out.
  if (SettingPanel->activeSelf() || InfoPanel->activeSelf() || (PrivacyPanel && PrivacyPanel->activeSelf())) return;
  if (ExitPanel->activeSelf()) {
    CancelExit();
  } else {
    ExitButtonClick();
  }
}

// Whole seconds since 1970 in 64 bits, so the reward stays due past 2038 and after any stored time.
std::int64_t MainMenuHandler::Current() const {
  return static_cast<std::int64_t>(std::trunc(engine().clock.NowUtcSeconds()));
}

std::int64_t MainMenuHandler::SecondsElapsed(std::int64_t t1) const {
  // In unsigned arithmetic, so times at opposite ends of the range cannot overflow the difference.
  const std::int64_t now = Current();
  // The distance in either direction: a stored time 100 seconds ahead of the clock gives 100, the
  // same as one 100 seconds behind it.
  return now >= t1 ? static_cast<std::int64_t>(static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(t1))
                   : static_cast<std::int64_t>(static_cast<std::uint64_t>(t1) - static_cast<std::uint64_t>(now));
}

void MainMenuHandler::AddCoins(int coins) {
  Progress::AddCoins(*Gdata, coins, engine().trace);
  UpdateCoins();
}

void MainMenuHandler::UpdateCoins() { CoinText->text = std::to_string(Gdata->Coins); }

// With true, stamps the present moment as the last reward and leaves the button as it is. With
// false, reads the stored time and enables the button if more than a day lies between it and now.
void MainMenuHandler::CheckDailyReward(bool status) {
  auto* persistence = PersistentDataManager::instance.Get();
  if (status) {
    lastRewardTime_ = Current();
    if (persistence) persistence->StampRewardTime(lastRewardTime_);
    return;
  }
  // With no stored time, or no persistence manager, the last reward counts as taken in 1970, so
  // the button is ready at once.
  const std::int64_t previous = persistence ? persistence->PreviousRewardTime().value_or(0) : 0;
  lastRewardTime_ = previous;
  // Strictly more than a day: 86400 seconds are not enough, 86401 are. ShowRewardDue adds its one
  // second to agree with this.
  if (SecondsElapsed(previous) > kSecondsPerDay) DailyRewardButtonInteractable(true);
}

void MainMenuHandler::DailyRewardButtonInteractable(bool status) {
  DailyRewardButton->interactable = status;
  if (status) Pulse(DailyRewardButton->transform(), 0.9f);
}

void MainMenuHandler::CollectDailyRewardBtn() {
  // A save point: the time and the coins are stored together or not at all.
  lastRewardTime_ = Current();
  // Disabled before the coins are given, so the same reward cannot be collected by a second press,
  // and ShowRewardDue goes back to counting down.
  DailyRewardButtonInteractable(false);
  if (auto* persistence = PersistentDataManager::instance.Get()) {
    persistence->CollectDailyReward(lastRewardTime_, kDailyRewardCoins);
    UpdateCoins();
  } else {
    // With no persistence manager the coins go straight into Gdata; AddCoins refreshes the label
    // itself, which the other branch has to do separately.
    AddCoins(kDailyRewardCoins);
  }
  Open50CoinsPanel();
}

namespace {
// A panel on its way out no longer stands in the way: a click meant for the menu beneath reaches it
// instead of landing on the fading background.
void LetClicksThrough(engine::GameObject& background, bool through) {
  if (auto* image = background.GetComponent<engine::Image>()) image->catchesPointer = !through;
}
}  // namespace

void MainMenuHandler::OpenGiftPanel(engine::GameObject& panel) {
  panels::Show(panel, true);
  // Undoes what the last closing left behind; without it a reopened panel would go on letting
  // clicks fall through to the menu.
  LetClicksThrough(Child(panel, 0), false);
  engine::GameObject& content = Child(panel, 1);
  // The content pops up only once the background has finished its two-second fade.
  panels::FadeImage(Child(panel, 0), white, 2,
                    [&content] { engine::DoScale(content.transform(), 1.0f, 0.6).SetEase(engine::Ease::OutBounce); });
}

void MainMenuHandler::CloseGiftPanel(engine::GameObject& panel) {
  engine::GameObject& background = Child(panel, 0);
  LetClicksThrough(background, true);
  // Opening in reverse: the content shrinks for 0.6 seconds, then the background fades for 2, and
  // only then is the panel hidden. Hiding it sooner would cut the animation short.
  engine::DoScale(Child(panel, 1).transform(), 0.0f, 0.6)
      .SetEase(engine::Ease::InBounce)
      .OnComplete(
          [&panel, &background] { panels::FadeImage(background, black, 2, [&panel] { panels::Show(panel, false); }); });
}

void MainMenuHandler::OpenFirstTime200CoinsPanel() { OpenGiftPanel(*Coins200Panel); }
void MainMenuHandler::Open50CoinsPanel() { OpenGiftPanel(*Coins50Panel); }
void MainMenuHandler::CloseFirstTime200CoinsPanel() { CloseGiftPanel(*Coins200Panel); }
void MainMenuHandler::Close50CoinsPanel() { CloseGiftPanel(*Coins50Panel); }

// Settings and information panels: child 0 is the background; within it, child 0 shows only when
// the panel is fully open, child 1 is the content box, child 2 the title.
void MainMenuHandler::OpenTitledPanel(engine::GameObject& panel) {
  panels::Show(panel, true);
  engine::GameObject& background = Child(panel, 0);
  LetClicksThrough(background, false);
  engine::GameObject& fullyOpen = Child(background, 0);
  engine::GameObject& content = Child(background, 1);
  panels::FadeText(Child(background, 2), white, 2);
  // Three steps in a row: the background fades in, the content box grows to full size, and last
  // the child meant for the fully open panel appears.
  panels::FadeImage(background, white, 2, [&content, &fullyOpen] {
    engine::DoScale(content.transform(), 1.0f, 0.6).OnComplete([&fullyOpen] { fullyOpen.SetActive(true); });
  });
}

void MainMenuHandler::CloseTitledPanel(engine::GameObject& panel) {
  engine::GameObject& background = Child(panel, 0);
  LetClicksThrough(background, true);
  engine::DoScale(Child(background, 1).transform(), 0.0f, 0.6);
  // Taken away at once, while the box is still shrinking and the background fading.
  Child(background, 0).SetActive(false);
  panels::FadeText(Child(background, 2), black, 2);
  panels::FadeImage(background, black, 2, [&panel] {
    panels::Show(panel, false);
    // Runs when the fade ends, about two seconds after the click, so the manager is checked again
    // here.
    if (GameManager::instance) GameManager::instance->MainMenuStart();
  });
}

void MainMenuHandler::OpenSettingsBtn() {
  OpenTitledPanel(*SettingPanel);
  GameManager::instance->SettingStart();
}

void MainMenuHandler::CloseSettingsBtn() { CloseTitledPanel(*SettingPanel); }

void MainMenuHandler::OpenInfoBtn() {
  OpenTitledPanel(*InfoPanel);
  GameManager::instance->InfoStart();
}

void MainMenuHandler::CloseInfoBtn() { CloseTitledPanel(*InfoPanel); }

void MainMenuHandler::EffectsEnableBtn() {
  effectStatus = !effectStatus;
  if (!EffectButtonEnable && !EffectButtonDisable) return;
  EffectsButton->gameObject().GetComponent<engine::Image>()->sprite =
      effectStatus ? EffectButtonEnable : EffectButtonDisable;
  if (auto* s = Sounds(engine())) s->SetEffectsEnabled(effectStatus);
}

void MainMenuHandler::MusicEnableBtn() {
  musicStatus = !musicStatus;
  if (!SoundButtonEnable && !SoundButtonDisable) return;
  MusicButton->gameObject().GetComponent<engine::Image>()->sprite =
      musicStatus ? SoundButtonEnable : SoundButtonDisable;
  if (auto* s = Sounds(engine())) s->SetMusicEnabled(musicStatus);
}

void MainMenuHandler::PlayBtn() {
  GameManager::instance->ChangeScene("Level");
  PersistentDataManager::instance->SaveData();
  GameManager::instance->PlayBtnAd();
}

void MainMenuHandler::ExitButtonClick() {
  panels::Show(*ExitPanel, true);
  GameManager::instance->ExitStart();
  GameManager::instance->ExitBtnAd();
}

void MainMenuHandler::ConfirmExit() { engine().Quit(); }

void MainMenuHandler::CancelExit() {
  panels::Show(*ExitPanel, false);
  GameManager::instance->MainMenuStart();
}

void MainMenuHandler::PrivacyPolicyBtn() {
  // Read in the game, where no browser is needed.
  if (PrivacyPanel && !privacyPages.empty()) {
    // Starts from the first page each time, and fills in the text before the panel begins to
    // appear.
    ShowPrivacyPage(0);
    OpenTitledPanel(*PrivacyPanel);
    return;
  }
  if (engine().services().urls.Open(privacyPolicy)) return;
  // Nothing could show it: say so, with the address to type in elsewhere.
  if (!NoticeText) return;
  NoticeText->text = engine::Format("No web browser could be opened. The privacy policy is at %s", {privacyPolicy});
  NoticeText->gameObject().SetActive(true);
  // Drops a hide still pending from an earlier press, which would otherwise take this notice away
  // before its eight seconds are up.
  CancelInvoke(&MainMenuHandler::HideNotice);
  Invoke(&MainMenuHandler::HideNotice, kNoticeSeconds);
}

void MainMenuHandler::ShowPrivacyPage(std::size_t page) {
  // Wraps round, so Next on the last of 4 pages gives 4 % 4 = 0, the first. The lower bound of 1
  // keeps the remainder from dividing by zero when there are no pages.
  privacyPage_ = page % std::max<std::size_t>(privacyPages.size(), 1);
  // Translated each time a page is shown; privacyPages itself keeps the untranslated text.
  if (PrivacyText) PrivacyText->text = privacyPages.empty() ? "" : ShownPrivacyPage(privacyPages[privacyPage_]);
  if (PrivacyPageText)
    PrivacyPageText->text = std::to_string(privacyPage_ + 1) + " / " + std::to_string(privacyPages.size());
}

void MainMenuHandler::NextPrivacyPageBtn() { ShowPrivacyPage(privacyPage_ + 1); }

void MainMenuHandler::ClosePrivacyBtn() { CloseTitledPanel(*PrivacyPanel); }

void MainMenuHandler::HideNotice() {
  if (NoticeText) NoticeText->gameObject().SetActive(false);
}

// The reward button says when it is ready: now, or in how many hours and minutes.
void MainMenuHandler::ShowRewardDue() {
  if (!DailyRewardDueText) return;
  if (DailyRewardButton->interactable) {
    DailyRewardDueText->text = engine::N_("Ready!");
    return;
  }
  // Due once strictly more than a day has passed.
  const long long left = static_cast<long long>(kSecondsPerDay) + 1 - SecondsElapsed(lastRewardTime_);
  // The day ran out while the menu was open. The button is only enabled by the check in Start, so
  // the text points to the next visit.
  if (left <= 0) {
    DailyRewardDueText->text = engine::N_("Next: on your next visit");
    return;
  }
  // Rounded up to whole minutes, so the last second still reads 0h 1m and never 0h 0m; 3601
  // seconds become 61 minutes, shown as 1h 1m.
  const long long minutes = (left + 59) / 60;
  DailyRewardDueText->text =
      engine::Format("Next in %sh %sm", {std::to_string(minutes / 60), std::to_string(minutes % 60)});
}

void MainMenuHandler::GenericBtnClick() {
  if (auto* s = Sounds(engine()); s && Clips()) s->PlayEffect(Clips()->GenericButtonClick);
}
