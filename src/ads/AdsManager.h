#pragma once
// What the mediation manager asks of every ad network adapter. An adapter that has no such ad
// answers the operation without effect.

#include <functional>

#include "platform/ads/unit/AdUnitTypes.h"

namespace KestrionMonetization {

class AdsManager {
 public:
  virtual ~AdsManager() = default;

  // Called on the main thread once a rewarded video has paid out; the mediation manager hands
  // every adapter the game's own.
  std::function<void()> onReward;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialLoaded() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void LoadRewarded() = 0;
  virtual bool IsRewardedLoaded() = 0;
  virtual void ShowRewarded() = 0;
  virtual void AssignBannerPosition(int PositionIndex) = 0;
  virtual void LoadBanner() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void AssignBigBannerPosition(int PositionIndex) = 0;
  virtual void LoadBigBanner() = 0;
  virtual void ShowBigBanner() = 0;
  virtual void HideBigBanner() = 0;
  virtual void AssignAppOpenOrientation(engine::ScreenOrientation Orientation) = 0;
  virtual void LoadAppOpen() = 0;
  virtual void ShowAppOpen() = 0;
};

}  // namespace KestrionMonetization
