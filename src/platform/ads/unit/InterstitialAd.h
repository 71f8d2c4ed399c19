#pragma once
// An interstitial of the ad-unit network: closed at once by the player.

#include "platform/ads/unit/FullScreenAd.h"

namespace engine {

class InterstitialAd : public FullScreenAd {
 public:
  InterstitialAd(AdSimulator& sim, std::string adUnitId) : FullScreenAd(sim, std::move(adUnitId), "interstitial", 0) {}
};

}  // namespace engine
