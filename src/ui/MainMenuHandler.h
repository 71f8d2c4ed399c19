#pragma once
// The main menu: coins, first-run gift, daily reward, settings with the sound switches,
// information, exit confirmation and the privacy statement, shown in the game page by page.

#include <cstdint>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class MainMenuHandler : public engine::Behaviour {
 public:
  static engine::Ref<MainMenuHandler> instance;

  GameData* Gdata = nullptr;
  engine::GameObject* MainPanel = nullptr;
  engine::GameObject* InfoPanel = nullptr;
  engine::GameObject* SettingPanel = nullptr;
  engine::GameObject* Coins200Panel = nullptr;
  engine::GameObject* Coins50Panel = nullptr;
  engine::GameObject* ExitPanel = nullptr;
  engine::Button* PlayButton = nullptr;
  engine::Button* EffectsButton = nullptr;
  engine::Button* MusicButton = nullptr;
  engine::Button* DailyRewardButton = nullptr;
  engine::Text* CoinText = nullptr;
  engine::Image* Logo = nullptr;
  const engine::Sprite* EffectButtonEnable = nullptr;
  const engine::Sprite* EffectButtonDisable = nullptr;
  const engine::Sprite* SoundButtonEnable = nullptr;
  const engine::Sprite* SoundButtonDisable = nullptr;
  bool musicStatus = true;
  bool effectStatus = true;
  std::string privacyPolicy;
  // Our own: when the next daily reward is due, under its button; and a line that says what went
  // wrong when no browser could show the privacy policy.
  engine::Text* DailyRewardDueText = nullptr;
  engine::Text* NoticeText = nullptr;
  // The privacy statement installed with the game, a page at a time; without one the button
  // opens privacyPolicy in a browser.
  engine::GameObject* PrivacyPanel = nullptr;
  engine::Text* PrivacyText = nullptr;
  engine::Text* PrivacyPageText = nullptr;  // "1 / 4"
  std::vector<std::string> privacyPages;

  static constexpr const char* kPreviousTimeKey = "PreviousTime";
  static constexpr int kSecondsPerDay = 86400;
  static constexpr int kDailyRewardCoins = 50;
  static constexpr int kFirstRunGiftCoins = 200;
  static constexpr double kNoticeSeconds = 8;

  void AddCoins(int coins);
  void UpdateCoins();
  void PlayBtn();
  void OpenSettingsBtn();
  void CloseSettingsBtn();
  void OpenInfoBtn();
  void CloseInfoBtn();
  void EffectsEnableBtn();
  void MusicEnableBtn();
  void ExitButtonClick();
  void ConfirmExit();
  void CancelExit();
  void PrivacyPolicyBtn();
  void NextPrivacyPageBtn();
  void ClosePrivacyBtn();
  void CollectDailyRewardBtn();
  void CloseFirstTime200CoinsPanel();
  void Close50CoinsPanel();
  void GenericBtnClick();
  void HideNotice();

  // Seconds since 1970 in UTC, truncated to a 32-bit integer.
  std::int64_t Current() const;
  std::int64_t SecondsElapsed(std::int64_t t1) const;

  const engine::BehaviourClass& Class() const override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ShowPrivacyPage(std::size_t page);
  void OpenFirstTime200CoinsPanel();
  void Open50CoinsPanel();
  void CheckDailyReward(bool status);
  void DailyRewardButtonInteractable(bool status);
  void OpenGiftPanel(engine::GameObject& panel);
  void CloseGiftPanel(engine::GameObject& panel);
  void OpenTitledPanel(engine::GameObject& panel);
  void CloseTitledPanel(engine::GameObject& panel);
  void ShowRewardDue();

  std::int64_t lastRewardTime_ = 0;  // "PreviousTime" as this menu last read or wrote it
  std::size_t privacyPage_ = 0;
};
