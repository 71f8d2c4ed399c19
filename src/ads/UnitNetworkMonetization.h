#pragma once
// The adapter of the ad-unit network: one priority tier's interstitial, rewarded, banner and
// big-banner ad units, or (second constructor) the app-open ad unit alone.
//
// The network notifies on its own threads. The loaded flags are set there at once; everything
// that reaches the game (reloads after a close, the reward, banner results for the mediation's
// lists, the app-open ad) is handed to the main thread first.

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdsManager.h"
#include "platform/ads/AdSimulator.h"
#include "platform/ads/CallbackGate.h"
#include "platform/ads/unit/AppOpenAd.h"
#include "platform/ads/unit/BannerView.h"
#include "platform/ads/unit/InterstitialAd.h"
#include "platform/ads/unit/RewardedAd.h"
#include "platform/ads/unit/UnitAdNetwork.h"

namespace KestrionMonetization {

class MonetizationManager;

class UnitNetworkMonetization : public AdsManager {
 public:
  static constexpr double kAppOpenLifetimeHours = 4;

  UnitNetworkMonetization(engine::AdSimulator& sdk, std::string IntId, std::string RewId, std::string BanId,
                          std::string BigBanId, int BanW, int BanH, int BigBanW, int BigBanH, int Number);
  UnitNetworkMonetization(engine::AdSimulator& sdk, std::string AppOpenId);
  ~UnitNetworkMonetization() override;
  UnitNetworkMonetization(const UnitNetworkMonetization&) = delete;
  UnitNetworkMonetization& operator=(const UnitNetworkMonetization&) = delete;

  std::string InterstitialAdID;
  std::string RewardedAdID;
  std::string BannerAdId;
  std::string BigBannerAdId;
  std::string AppOpenAdId;
  std::optional<engine::InterstitialAd> interstitialAd;
  std::atomic<bool> InterstitialLoaded{false};
  std::optional<engine::RewardedAd> rewardedAd;
  std::atomic<bool> RewardedLoaded{false};
  std::optional<engine::BannerView> bannerAd;
  std::optional<engine::BannerView> bigbannerAd;
  std::shared_ptr<engine::AppOpenAd> appopenAd;
  bool AppOpenShowingAd = false;
  std::optional<double> AppOpenLoadTime;  // UTC seconds since 1970
  int BannerWidth = 0, BannerHeight = 0;
  int MyNumber = 0;
  int BigBannerWidth = 0, BigBannerHeight = 0;
  engine::AdPosition BannerAdPositions = engine::AdPosition::Bottom;
  engine::AdPosition BigBannerAdPositions = engine::AdPosition::Bottom;
  std::optional<engine::ScreenOrientation> AppOpenOrientation;

  void LoadInterstitial() override;
  bool IsInterstitialLoaded() override;
  void ShowInterstitial() override;
  void LoadRewarded() override;
  bool IsRewardedLoaded() override;
  void ShowRewarded() override;
  void AssignBannerPosition(int PositionIndex) override;
  void LoadBanner() override;
  void ShowBanner() override;
  void HideBanner() override;
  void AssignBigBannerPosition(int PositionIndex) override;
  void LoadBigBanner() override;
  void ShowBigBanner() override;
  void HideBigBanner() override;
  void AssignAppOpenOrientation(engine::ScreenOrientation Orientation) override;
  void LoadAppOpen() override;
  void ShowAppOpen() override;

  bool IsAppOpenAvailable() const;

  // Notification handlers (the network's threads unless they say otherwise).
  void HandleOnIntAdLoaded();
  void HandleOnIntAdFailedToLoad(const engine::AdError& error);
  void HandleOnIntAdClosed();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const engine::AdError& error);
  void HandleRewardedAdClosed();
  void HandleUserEarnedReward(const engine::Reward& reward);
  void HandleOnBannerAdLoaded();
  void HandleOnBannerAdFailedToLoad(const engine::AdError& error);
  void HandleOnBigBannerAdLoaded();
  void HandleOnBigBannerAdFailedToLoad(const engine::AdError& error);
  // Main thread.
  void HandleAdDidDismissFullScreenContent();
  void HandleAdFailedToPresentFullScreenContent(const engine::AdError& error);
  void HandleAdDidPresentFullScreenContent();

 private:
  double NowUtc() const;
  void CreateView(std::optional<engine::BannerView>& view, const std::string& adId, engine::AdSize size,
                  engine::AdPosition position, void (UnitNetworkMonetization::*loaded)(),
                  void (UnitNetworkMonetization::*failed)(const engine::AdError&));
  // Tells the mediation manager, on the main thread, that this tier's view loaded or failed.
  void Report(void (MonetizationManager::*report)(int));
  // `work` on the main thread next frame, unless this adapter is gone by then.
  void OnMainThread(std::function<void()> work);
  // A handler for the network that reaches this adapter only while it lives.
  template <class Fn>
  auto Handler(Fn fn) {
    return engine::Guarded(gate_, std::move(fn));
  }

  engine::AdSimulator& sdk_;
  engine::UnitAdNetwork network_;
  std::shared_ptr<engine::CallbackGate> gate_ = engine::CallbackGate::Make();
};

}  // namespace KestrionMonetization
