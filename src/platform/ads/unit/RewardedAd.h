#pragma once
// A rewarded ad of the ad-unit network: the reward is earned once it has played to its end.

#include "platform/ads/unit/FullScreenAd.h"

namespace engine {

class RewardedAd : public FullScreenAd {
 public:
  static constexpr const char* kRewardType = "Reward";

  RewardedAd(AdSimulator& sim, std::string adUnitId)
      : FullScreenAd(sim, std::move(adUnitId), "rewarded", AdSimulator::kRewardedSeconds) {}

  void OnUserEarnedReward(std::function<void(const Reward&)> handler) {
    std::lock_guard lock(state_->mutex);
    state_->watched.push_back([handler = std::move(handler)] { handler(Reward{kRewardType, 1}); });
  }
};

}  // namespace engine
